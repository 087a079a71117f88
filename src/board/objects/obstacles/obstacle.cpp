#include "board/objects/obstacles/obstacle.h"

#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr float kHubRadius = 0.32f;
constexpr float kArmRadius = 0.15f;
constexpr float kSegmentLength = 0.4f;
constexpr float kFirstSegmentOffset = 0.25f;
constexpr int kMostSegments = 24;
constexpr float kRotorMass = 4;
constexpr float kRigidAngularDrag = 1.5f;
constexpr float kFlexibleAngularDrag = 2.5f;
constexpr int kInPlane = Freeze::PositionZ | Freeze::RotationX | Freeze::RotationY;

// In the order of ObstacleDef::ColorType, after Random.
constexpr Color kChainColors[] = {Color::Hex(0x38a9ff), Color::Hex(0x4cc93f), Color::Hex(0xff9f2e),
                                  Color::Hex(0xff7ac0), Color::Hex(0xa078ff)};

std::vector<float> ArmAngles(ObstacleDef::EdgeAmountType amount) {
  using enum ObstacleDef::EdgeAmountType;
  if (amount == Two) return {0, 180};
  if (amount == TwoL) return {0, 90};
  if (amount == Three) return {0, 120, 240};
  if (amount == Four) return {0, 90, 180, 270};
  return {0};
}

Color ChainColor(ObstacleDef::ColorType type) {
  const int count = std::size(kChainColors);
  const int index = static_cast<int>(type) - 1;
  return kChainColors[index >= 0 && index < count ? index : rng::Range(0, count)];
}

// The hub's colour tells how it turns.
Color HubColor(const ObstacleDef& def) {
  if (def.IsTurnBased()) return Color::Hex(0xffcf33);
  return Color::Hex(def._obstacleType == ObstacleDef::ObstacleType::PhysicsBased ? 0x4cc93f : 0xff4d6d);
}

Mesh HubMesh() {
  return Mesh::Shared("Obstacle/Hub", [] {
    MeshBuilder hub;
    hub.Segments(24).RoundedCylinder(kHubRadius, 0.6f, 0.1f, {.rotation = {90, 0, 0}});
    hub.Paint(Color::Hex(0x554a88)).RoundedBox({0.34f, 0.09f, 0.1f}, 0.03f, {{0, 0, -0.3f}});
    return hub.RoundedBox({0.09f, 0.34f, 0.1f}, 0.03f, {{0, 0, -0.3f}}).Build();
  });
}

// Along +x from the origin, with a knob at its end.
Mesh BarMesh(float length, Color knob) {
  MeshBuilder bar;
  bar.Paint(Color::Hex(0xfff6e5)).Capsule(kArmRadius, length, {{length / 2, 0, 0}, {0, 0, 90}});
  return bar.Paint(knob).Sphere(kArmRadius * 1.25f, {{length - kArmRadius, 0, 0}}).Build();
}

Mesh SegmentMesh(bool isLast) {
  return Mesh::Shared(isLast ? "Obstacle/SegmentEnd" : "Obstacle/Segment", [isLast] {
    MeshBuilder segment;
    segment.Segments(10).Capsule(kArmRadius, kSegmentLength + kArmRadius,
                                 {{kSegmentLength / 2, 0, 0}, {0, 0, 90}});
    if (isLast) segment.Sphere(kArmRadius * 1.35f, {{kSegmentLength - kArmRadius / 2, 0, 0}});
    return segment.Build();
  });
}

// Shots land on it, and the aiming line stops at it.
Node& AddSolid(Node& parent, std::string name, float angle) {
  Node& node = parent.AddChild(std::move(name)).SetLocalEulerAngles({0, 0, angle});
  node.SetLayer(Layers::BORDER_INT);
  node.SetTag(Tags::BORDER);
  return node;
}

Collider& AddArmCollider(Node& node, float length) {
  auto& collider = node.Add<CapsuleCollider>(kArmRadius, length, CapsuleCollider::Direction::X);
  collider.SetCenter({length / 2, 0, 0});
  return collider;
}

void AddRigidArm(Node& rotor, float angle, float length, Color color) {
  Node& bar = AddSolid(rotor, "Bar", angle);
  AddArmCollider(bar, length);
  MeshRenderer::AddChild(bar, "Model", BarMesh(length, color));
}

// Springy links without weight, so that the arm stands out until something bends it.
void AddFlexibleArm(Node& root, RigidBody& rotor, float angle, int length, Color color) {
  const Vec3 direction = math::Euler({0, 0, angle}) * axis::Right;
  Ref<RigidBody> previous = rotor;
  for (int index = 0; index < length; ++index) {
    Node& segment = AddSolid(root, fmt::format("joint{}", index + 1), angle);
    segment.SetLocalPosition(direction * (kFirstSegmentOffset + index * kSegmentLength));
    MeshRenderer::AddChild(segment, "Model", SegmentMesh(index + 1 == length)).SetColor(color);
    auto& body = segment.Add<RigidBody>();
    body.SetMass(0.6f);
    body.SetUseGravity(false);
    body.SetDrag(2);
    body.SetAngularDrag(2);
    body.SetConstraints(kInPlane);
    AddArmCollider(segment, kSegmentLength);

    AngularMotion bend = AngularMotion::Limited(-40, 40);
    bend.spring = 90;
    bend.damper = 2;
    auto& hinge = segment.Add<HingeJoint>();
    hinge.SetAngularMotion(Joint::Axis::X, bend);
    hinge.SetConnectedBody(previous);
    previous = body;
  }
}

// Turns a node at a steady speed, in degrees a second.
class ObstacleConstantRotator : public Component {
 public:
  void Setup(float rotationSpeed, Node& obstacleToRotate) {
    _rotationSpeed = rotationSpeed;
    _obstacleToRotate = obstacleToRotate;
  }

  void OnPhysicsStep() override {
    if (_rotationSpeed != 0) TurnAboutZ(*_obstacleToRotate, _rotationSpeed * frame::kPhysicsStep);
  }

 private:
  Ref<Node> _obstacleToRotate;
  float _rotationSpeed = 0;
};

}  // namespace

void Obstacle::Build(Node& root) {
  _rotor = AddSolid(root, "Rotor", 0);
  _rotor->Add<RigidBody>().SetKinematic(true);
  _rotor->Add<SphereCollider>(kHubRadius);
}

void Obstacle::OnInit() {
  const ObstacleDef& def = Definition<ObstacleDef>();
  GetNode().SetName("Obstacle_" + def.GetName());
  MeshRenderer::AddChild(*_rotor, "Hub", HubMesh()).SetColor(HubColor(def));
  AddArms(def);
  AddRotator(def);
}

void Obstacle::AddArms(const ObstacleDef& def) {
  const Color color = def.IsEdgeTypeFlexible() ? ChainColor(def._colorType) : HubColor(def);
  for (const float angle : ArmAngles(def._edgeAmount)) {
    if (def.IsEdgeTypeFlexible()) {
      AddFlexibleArm(GetNode(), *_rotor->Get<RigidBody>(), angle,
                     std::min(def._flexibleLength, kMostSegments), color);
    } else {
      AddRigidArm(*_rotor, angle, std::max(def._rigidLength, 2 * kArmRadius), color);
    }
  }
}

void Obstacle::AddRotator(const ObstacleDef& def) {
  if (def.IsTurnBased()) {
    GetNode().Add<TurnBasedRotator>().Setup(def._turnBasedRotationParams.value_or(TurnBasedRotationParams{}),
                                            *_rotor);
  } else if (def._obstacleType == ObstacleDef::ObstacleType::PhysicsBased) {
    RigidBody& body = *_rotor->Get<RigidBody>();
    body.SetKinematic(false);
    body.SetMass(kRotorMass);
    body.SetAngularDrag(def.IsEdgeTypeFlexible() ? kFlexibleAngularDrag : kRigidAngularDrag);
    body.SetConstraints(kInPlane);
    _rotor->Add<HingeJoint>();
  } else {
    GetNode().Add<ObstacleConstantRotator>().Setup(def._rotationSpeed, *_rotor);
  }
}
