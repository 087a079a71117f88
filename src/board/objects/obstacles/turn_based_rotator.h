#pragma once

#include "board/objects/editor_selectable_template.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Archive;

// How far, how fast and how often something turns as the player takes turns. Angles are degrees.
struct TurnBasedRotationParams {
  float _rotationSpeed = 300;
  float _rotationJumpAfterTurn = 0;
  float _waitTimeBeforeTurn = 0.5f;
  int _turnsToWaitBeforeTurn = 1;
  bool _pingPong = false;

  void Fields(Archive& archive);
};

// For a physics step. A node with a kinematic body sweeps along what is in its way.
void TurnAboutZ(Node& node, float degrees);

// Turns a node about the world's z axis by a fixed angle every few turns.
class TurnBasedRotator : public Component, public ITurnBased {
 public:
  void Setup(const TurnBasedRotationParams& params, Node& transformToRotate);
  void OnTurnDone() override;
  void OnPhysicsStep() override;

  // What a player who watches it learns: how it turns, what is left of the turn under way, and the degrees
  // that the next shot will turn it once the wait is over (0 while it waits for more shots).
  const TurnBasedRotationParams& Params() const { return _params; }
  float TurnLeft() const { return _desiredRotation; }
  float NextJump() const;

 private:
  Task<> TriggerAfterWait();
  // This way or back, as ping-pong has it.
  float Jump() const;

  Ref<Node> _transformToRotate;
  TurnBasedRotationParams _params;
  float _desiredRotation = 0;  // Still to do.
  int _turnCounter = 0;
  int _pingPongIndex = 0;
  float _lastStep = 0;
};
