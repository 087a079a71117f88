#pragma once

#include <vector>

#include "board/objects/editor_selectable_template.h"
#include "board/objects/obstacles/obstacle_def.h"

class CapsuleCollider;
class HingeJoint;
class RigidBody;
class TurnBasedRotator;

// What a designer tunes of every obstacle: assets/tuning/Obstacle.json. Lengths are board units.
struct ObstacleTemplateData {
  float _hubRadius = 0.32f;
  float _armRadius = 0.15f;
  float _segmentLength = 0.4f;
  int _mostSegments = 24;
  float _rotorMass = 4;
  float _rigidAngularDrag = 1.5f;
  float _flexibleAngularDrag = 2.5f;
  // A flexible arm's links: light, and sprung so that the arm stands out until something bends it.
  float _segmentMass = 0.6f;
  float _segmentDrag = 2;
  float _segmentBendLimit = 40;
  float _segmentSpring = 90;
  float _segmentDamper = 2;
  // In the order of ObstacleDef::ColorType, after Random.
  std::vector<Color> _flexibleMaterials;

  static const ObstacleTemplateData& Get();
  void Fields(Archive& archive);
};

// One link of a flexible arm, hinged to the one before it.
class ObstacleFlexiblePartSegment : public Component {
 public:
  void Build(Node& node);
  // The first link sits over the hub, and touches nothing.
  void Setup(int index, int length, RigidBody& previous, Color color);
  RigidBody& Body() const { return *_body; }

 private:
  Ref<RigidBody> _body;
  Ref<HingeJoint> _hingeJoint;
  Ref<CapsuleCollider> _capsuleCollider;
  Ref<Node> _segmentMesh;
  Ref<Node> _segmentEndMesh;
};

// A chain of links that springs back into line; it grows its links once it knows how many.
class ObstacleFlexiblePart : public Component {
 public:
  void Setup(Color color, int length, RigidBody& rotor, Node& linksParent);
  Color GetMaterial(ObstacleDef::ColorType colorType) const;
  // The link nearest the hub, once set up.
  Ref<RigidBody> FirstBody() const;

 private:
  std::vector<Ref<ObstacleFlexiblePartSegment>> _segments;
};

// One arrangement of arms: rigid bars, which are part of the hub's body, and flexible chains.
class ObstacleGroupOfParts : public Component {
 public:
  void Build(Node& node, const std::vector<float>& angles);
  void Setup(const ObstacleDef& def, RigidBody& rotor, Node& linksParent, Color color);
  const std::vector<Ref<ObstacleFlexiblePart>>& FlexibleParts() const { return _flexibleObstacleParts; }

 private:
  std::vector<Ref<Node>> _rigidObstacleParts;
  std::vector<Ref<ObstacleFlexiblePart>> _flexibleObstacleParts;
};

// Turns the hub at a steady speed, in degrees a second.
class ObstacleConstantRotator : public Component {
 public:
  void Setup(const ObstacleDef& def, Node& obstacleToRotate);
  void OnPhysicsStep() override;

 private:
  Ref<Node> _obstacleToRotate;
  float _rotationSpeed = 0;
};

// Lets the hub turn on its pin as pieces push its arms.
class ObstaclePhysicsBasedRotator : public Component {
 public:
  void Setup(const ObstacleDef& def, const ObstacleGroupOfParts& group, RigidBody& rotor);
};

// A hub with one to four arms, rigid bars or flexible chains, that sweeps pieces around. It turns steadily,
// every few shots, or as pieces push it. Each arrangement of arms and each way of turning is built in
// advance; initialisation keeps the ones that the definition asks for.
class Obstacle : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  // The hub and its rigid arms: one body.
  Node& Rotor() const { return *_rotor; }
  // Turns the hub while the definition asks for turns after shots.
  const TurnBasedRotator& TurnBased() const { return *_turnBasedRotator; }

 private:
  void OnInit() override;

  Ref<Node> _rotor;
  Ref<ObstacleConstantRotator> _constantRotator;
  Ref<ObstaclePhysicsBasedRotator> _physicsBasedRotator;
  Ref<TurnBasedRotator> _turnBasedRotator;
  std::vector<Ref<ObstacleGroupOfParts>> _obstacleGroupOfParts;  // By ObstacleDef::EdgeAmountType.
};
