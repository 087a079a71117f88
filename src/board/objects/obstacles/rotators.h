#pragma once

#include "board/objects/editor_selectable_template.h"
#include "board/objects/obstacles/obstacle_def.h"

// Both rotators turn a node about z. One with a kinematic body sweeps along what is in its way.

// Turns at a steady speed, in degrees a second.
class ObstacleConstantRotator : public Component {
 public:
  void Setup(float rotationSpeed, Node& obstacleToRotate);
  void OnPhysicsStep() override;

 private:
  Ref<Node> _obstacleToRotate;
  float _rotationSpeed = 0;
};

// Turns by a fixed angle every few shots.
class TurnBasedRotator : public Component, public ITurnBased {
 public:
  void Setup(const TurnBasedRotationParams& params, Node& transformToRotate);
  void OnTurnDone() override;
  void OnPhysicsStep() override;

 private:
  void Trigger();

  Ref<Node> _transformToRotate;
  TurnBasedRotationParams _params;
  float _desiredRotation = 0;  // Still to turn.
  int _turnCounter = 0;
  int _pingPongIndex = 0;
  float _lastStep = 0;
};
