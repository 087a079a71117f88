/*
 * Builds a hub with arms that turns at a constant speed, by physics or by turns. `Build` prepares
 * a group of arms for each arrangement and a rotator of each sort, all switched off, and `OnInit`
 * switches on the ones that the definition asks for. Rigid arms are colliders under the hub and
 * turn with it; flexible arms are chains of jointed bodies beside it, the first joined to the hub.
 * The arms have to be set up before the physics rotator, which adjusts the joints of their first
 * links.
 */
#include "board/objects/obstacles/obstacle.h"

#include "core/tuning/tuning.h"
#include "core/utils/layers.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "pieces/layers/chains/chain_link.h"

namespace {

// How far from the hub's centre a flexible arm's first link starts.
constexpr float kFirstSegmentOffset = 0.25f;
// A hub turns on its pin and nothing moves it off. Left to its joint, a hub whose arms were caught in fixed
// blocks was pushed off the pin by them and pulled back by the joint, step after step; the two pushes grew
// without end, until a ball on the hub was flung away at hundreds of metres a second and the numbers
// overflowed.
constexpr int kTurnsOnly = Freeze::Position | Freeze::RotationX | Freeze::RotationY;
// `Build` makes the groups in this order and `OnInit` picks one by the numeric value of the
// definition's edge amount, so the order has to follow the enum's numbering.
constexpr ObstacleDef::EdgeAmountType kEdgeAmounts[] = {
    ObstacleDef::EdgeAmountType::One, ObstacleDef::EdgeAmountType::Two, ObstacleDef::EdgeAmountType::TwoL,
    ObstacleDef::EdgeAmountType::Three, ObstacleDef::EdgeAmountType::Four};

const ObstacleTemplateData& Tuning() { return ObstacleTemplateData::Get(); }

// In degrees about z, one for each arm. `TwoL` puts its arms at a right angle, and a value not
// named here gives a single arm, so the list is never empty.
std::vector<float> ArmAngles(ObstacleDef::EdgeAmountType amount) {
  using enum ObstacleDef::EdgeAmountType;
  if (amount == Two) return {0, 180};
  if (amount == TwoL) return {0, 90};
  if (amount == Three) return {0, 120, 240};
  if (amount == Four) return {0, 90, 180, 270};
  return {0};
}

// The hub's colour tells how it turns.
Color HubColor(const ObstacleDef& def) {
  // Asked first, as in `OnInit`, so a turn-based obstacle gets this colour whatever its type says.
  if (def.IsTurnBased()) return Color::Hex(0xffcf33);
  return Color::Hex(def._obstacleType == ObstacleDef::ObstacleType::PhysicsBased ? 0x4cc93f : 0xff4d6d);
}

Mesh HubMesh() {
  return Mesh::Shared("Obstacle/Hub", [] {
    MeshBuilder hub;
    // The cylinder is round, so its turning shows only by the crossed bars on its -z side.
    hub.Segments(24).RoundedCylinder(Tuning()._hubRadius, 0.6f, 0.1f, {.rotation = {90, 0, 0}});
    hub.Paint(Color::Hex(0x554a88)).RoundedBox({0.34f, 0.09f, 0.1f}, 0.03f, {{0, 0, -0.3f}});
    return hub.RoundedBox({0.09f, 0.34f, 0.1f}, 0.03f, {{0, 0, -0.3f}}).Build();
  });
}

// Along +x from the origin, with a knob at its end.
Mesh BarMesh(float length, Color knob) {
  // The capsule is centred at half its length, so the bar starts at the hub's centre. With length
  // 2 and radius 0.2 the knob is centred at 1.8 with radius 0.25, and so reaches 2.05, just past
  // the tip.
  const float radius = Tuning()._armRadius;
  MeshBuilder bar;
  bar.Paint(Color::Hex(0xfff6e5)).Capsule(radius, length, {{length / 2, 0, 0}, {0, 0, 90}});
  return bar.Paint(knob).Sphere(radius * 1.25f, {{length - radius, 0, 0}}).Build();
}

Mesh SegmentMesh(bool isLast) {
  return Mesh::Shared(isLast ? "Obstacle/SegmentEnd" : "Obstacle/Segment", [isLast] {
    const float radius = Tuning()._armRadius;
    const float length = Tuning()._segmentLength;
    MeshBuilder segment;
    // Longer than the link by one radius, so that neighbours overlap and the chain shows no gaps:
    // with length 0.3 and radius 0.1 it runs from -0.05 to 0.35.
    segment.Segments(10).Capsule(radius, length + radius, {{length / 2, 0, 0}, {0, 0, 90}});
    if (isLast) segment.Sphere(radius * 1.35f, {{length - radius / 2, 0, 0}});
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

// The centre lies half the length out, so the capsule starts at the node's origin and covers the
// same stretch as the bar's mesh.
CapsuleCollider& AddArmCollider(Node& node, float length) {
  auto& collider = node.Add<CapsuleCollider>(Tuning()._armRadius, length, CapsuleCollider::Direction::X);
  collider.SetCenter({length / 2, 0, 0});
  return collider;
}

// On a child of its own, which its setup switches on.
template <class T>
Ref<T> AddSwitchedOff(Node& parent, std::string name) {
  Node& node = parent.AddChild(std::move(name));
  const Ref<T> component = node.Add<T>();
  node.SetActive(false);
  return component;
}

}  // namespace

const ObstacleTemplateData& ObstacleTemplateData::Get() {
  return tuning::Get<ObstacleTemplateData>("Obstacle");
}

void ObstacleTemplateData::Fields(Archive& archive) {
  archive("_hubRadius", _hubRadius);
  archive("_armRadius", _armRadius);
  archive("_segmentLength", _segmentLength);
  archive("_mostSegments", _mostSegments);
  archive("_rotorMass", _rotorMass);
  archive("_rigidAngularDrag", _rigidAngularDrag);
  archive("_flexibleAngularDrag", _flexibleAngularDrag);
  archive("_segmentMass", _segmentMass);
  archive("_segmentDrag", _segmentDrag);
  archive("_segmentBendLimit", _segmentBendLimit);
  archive("_segmentSpring", _segmentSpring);
  archive("_segmentDamper", _segmentDamper);
  archive("_flexibleMaterials", _flexibleMaterials);
}

// Flexible arms

void ObstacleFlexiblePartSegment::Build(Node& node) {
  // A link carries both models, and `Setup` shows the one that fits its place in the chain.
  _segmentMesh = MeshRenderer::AddChild(node, "Model", SegmentMesh(false)).GetNode();
  _segmentEndMesh = MeshRenderer::AddChild(node, "EndModel", SegmentMesh(true)).GetNode();
  _body = chain_links::AddBody(node, Tuning()._segmentMass, Tuning()._segmentDrag, false);
  _capsuleCollider = AddArmCollider(node, Tuning()._segmentLength);
  // Not joined to anything yet; `Setup` connects it once the previous body is known.
  _hingeJoint = node.Add<HingeJoint>();
  // The link may bend equally far to either side.
  AngularMotion bend = AngularMotion::Limited(-Tuning()._segmentBendLimit, Tuning()._segmentBendLimit);
  bend.spring = Tuning()._segmentSpring;
  bend.damper = Tuning()._segmentDamper;
  _hingeJoint->SetAngularMotion(Joint::Axis::X, bend);
}

void ObstacleFlexiblePartSegment::Setup(int index, int length, RigidBody& previous, Color color) {
  GetNode().SetName(fmt::format("joint{}", index + 1));
  const bool isLast = index + 1 == length;
  _segmentMesh->SetActive(!isLast);
  _segmentEndMesh->SetActive(isLast);
  for (Node* mesh : {&*_segmentMesh, &*_segmentEndMesh}) mesh->Get<MeshRenderer>()->SetColor(color);
  // The link at the hub has no active collider, so it can't push against the hub it hangs on.
  _capsuleCollider->SetEnabled(index > 0);
  _hingeJoint->SetConnectedBody(previous);
}

// The links are bodies of their own, so they stand beside the hub rather than under it, in a straight line
// out from it.
void ObstacleFlexiblePart::Setup(Color color, int length, RigidBody& rotor, Node& linksParent) {
  // The links' parent doesn't turn with the arm's node, so the arm's angle is turned into a
  // direction here. An angle of 90 gives (0, 1, 0), and the first link then starts 0.25 above the
  // hub's centre.
  const float angle = GetNode().LocalEulerAngles().z;
  const Vec3 direction = math::Euler({0, 0, angle}) * axis::Right;
  // Links are rebuilt only when their number changes; otherwise the existing ones are coloured and
  // joined again.
  if (std::ssize(_segments) != length) {
    // The list is emptied before the old nodes are destroyed, so it holds none of them while the
    // new ones are added.
    for (const auto& segment : std::exchange(_segments, {})) segment->GetNode().Destroy();
    const float spacing = Tuning()._segmentLength;
    const Vec3 first = direction * kFirstSegmentOffset;
    const auto links =
        chain_links::Lay(first, first + direction * chain_links::Reach(length, spacing), length, spacing);
    for (int index = 0; index < length; ++index) {
      Node& node = AddSolid(linksParent, "joint", angle);
      node.SetLocalPosition(links[index].position);
      _segments.push_back(node.Add<ObstacleFlexiblePartSegment>());
      _segments.back()->Build(node);
    }
  }
  // Each link hangs on the one before it, and the first on the hub, so the order of the list is
  // the order of the chain.
  RigidBody* previous = &rotor;
  for (int index = 0; index < length; ++index) {
    _segments[index]->Setup(index, length, *previous, color);
    previous = &_segments[index]->Body();
  }
  GetNode().SetActive(true);
}

Color ObstacleFlexiblePart::GetMaterial(ObstacleDef::ColorType colorType) const {
  const std::vector<Color>& materials = Tuning()._flexibleMaterials;
  if (materials.empty()) return Color::White();
  // Colour types count from 1. With four materials, types 1 to 4 give indices 0 to 3, while 0 and
  // 5 fall outside and get a random one.
  const int index = static_cast<int>(colorType) - 1;
  return materials[index >= 0 && index < std::ssize(materials) ? index
                                                               : rng::Range(0, std::ssize(materials))];
}

// Null until `Setup` has laid the links.
Ref<RigidBody> ObstacleFlexiblePart::FirstBody() const {
  return _segments.empty() ? nullptr : Ref<RigidBody>(_segments.front()->Body());
}

// Groups of arms

void ObstacleGroupOfParts::Build(Node& node, const std::vector<float>& angles) {
  // Each angle gets both a rigid bar and a flexible part, and `Setup` uses one sort or the other.
  // The flexible part's node only holds the angle, as its links live elsewhere.
  for (const float angle : angles) {
    _rigidObstacleParts.push_back(AddSolid(node, "Bar", angle));
    _flexibleObstacleParts.push_back(
        node.AddChild("FlexiblePart").SetLocalEulerAngles({0, 0, angle}).Add<ObstacleFlexiblePart>());
  }
}

void ObstacleGroupOfParts::Setup(const ObstacleDef& def, RigidBody& rotor, Node& linksParent, Color color) {
  const bool isFlexible = def.IsEdgeTypeFlexible();
  // A capsule can't be shorter than its two round ends: with a radius of 0.2, a length of 0.1
  // becomes 0.4.
  const float rigidLength = std::max(def._rigidLength, 2 * Tuning()._armRadius);
  for (const Ref<Node>& bar : _rigidObstacleParts) {
    bar->SetActive(!isFlexible);
    // A collider on the bar shows that it was built before, so a second setup doesn't add another
    // collider and model.
    if (isFlexible || bar->Get<Collider>()) continue;
    AddArmCollider(*bar, rigidLength);
    MeshRenderer::AddChild(*bar, "Model", BarMesh(rigidLength, color));
  }
  // Only the first part is asked, and once, so a random colour is the same on all the arms.
  const Color chainColor = isFlexible ? _flexibleObstacleParts.front()->GetMaterial(def._colorType) : color;
  // At least one link, so a flexible arm has a first body for the physics rotator to find. With a
  // limit of 10, lengths 0 and 25 become 1 and 10.
  const int length = std::clamp(def._flexibleLength, 1, Tuning()._mostSegments);
  for (const Ref<ObstacleFlexiblePart>& part : _flexibleObstacleParts) {
    if (isFlexible) {
      part->Setup(chainColor, length, rotor, linksParent);
    } else {
      part->GetNode().SetActive(false);
    }
  }
  GetNode().SetActive(true);
}

// Rotators

void ObstacleConstantRotator::Setup(const ObstacleDef& def, Node& obstacleToRotate) {
  _obstacleToRotate = obstacleToRotate;
  _rotationSpeed = def.RotationSpeed();
  GetNode().SetActive(true);
}

void ObstacleConstantRotator::OnPhysicsStep() {
  // The speed is per second, so each physics step turns its share: 90 with a step of 0.02 s gives
  // 1.8.
  if (_rotationSpeed != 0) TurnAboutZ(*_obstacleToRotate, _rotationSpeed * frame::kPhysicsStep);
}

// The hub turns on a pin, and its flexible arms weigh on it by their length.
void ObstaclePhysicsBasedRotator::Setup(const ObstacleDef& def, const ObstacleGroupOfParts& group,
                                        RigidBody& rotor) {
  const bool isFlexible = def.IsEdgeTypeFlexible();
  // `Build` leaves the hub kinematic, so it has to be released before forces can turn it.
  rotor.SetKinematic(false);
  rotor.SetMass(Tuning()._rotorMass);
  rotor.SetAngularDrag(isFlexible ? Tuning()._flexibleAngularDrag : Tuning()._rigidAngularDrag);
  rotor.SetConstraints(kTurnsOnly);
  rotor.GetNode().Add<HingeJoint>();
  if (isFlexible) {
    for (const Ref<ObstacleFlexiblePart>& arm : group.FlexibleParts()) {
      // Found only if the group was set up before this call; without links there is no joint to
      // scale.
      if (const Ref<RigidBody> first = arm->FirstBody()) {
        // This comes to the length plus 0.5: a length of 1 gives 1.5 and a length of 4 gives 4.5.
        first->GetNode().Get<HingeJoint>()->SetConnectedMassScale(def.GetLength() - 4 + 4.5f);
      }
    }
  }
  GetNode().SetActive(true);
}

// The obstacle

void Obstacle::Build(Node& root) {
  // The hub is a child, so it turns while the root stays still. The links of flexible arms go
  // under the root for that reason.
  _rotor = AddSolid(root, "Rotor", 0);
  // Stays kinematic unless the physics rotator is chosen; the constant rotator turns the node
  // itself.
  _rotor->Add<RigidBody>().SetKinematic(true);
  _rotor->Add<SphereCollider>(Tuning()._hubRadius);
  MeshRenderer::AddChild(*_rotor, "Hub", HubMesh());
  // The whole set is built here, before a definition is known, and left off until `OnInit` picks
  // one.
  for (const ObstacleDef::EdgeAmountType amount : kEdgeAmounts) {
    Node& group = _rotor->AddChild("Arms");
    _obstacleGroupOfParts.push_back(group.Add<ObstacleGroupOfParts>());
    _obstacleGroupOfParts.back()->Build(group, ArmAngles(amount));
    group.SetActive(false);
  }
  _constantRotator = AddSwitchedOff<ObstacleConstantRotator>(root, "ConstantRotator");
  _physicsBasedRotator = AddSwitchedOff<ObstaclePhysicsBasedRotator>(root, "PhysicsBasedRotator");
  _turnBasedRotator = AddSwitchedOff<TurnBasedRotator>(root, "TurnBasedRotator");
}

void Obstacle::OnInit() {
  const ObstacleDef& def = Definition<ObstacleDef>();
  const Color color = HubColor(def);
  _rotor->Find("Hub")->Get<MeshRenderer>()->SetColor(color);
  RigidBody& rotor = *_rotor->Get<RigidBody>();

  // Used as an index into the groups: a value of 2 picks the third, the pair of arms at a right
  // angle.
  const auto chosen = static_cast<size_t>(def._edgeAmount);
  for (size_t index = 0; index < _obstacleGroupOfParts.size(); ++index) {
    if (index == chosen) {
      _obstacleGroupOfParts[index]->Setup(def, rotor, GetNode(), color);
    } else {
      _obstacleGroupOfParts[index]->GetNode().SetActive(false);
    }
  }
  // The bound keeps the lookup inside the list when the value lies past its end.
  const ObstacleGroupOfParts& group =
      *_obstacleGroupOfParts.at(std::min(chosen, _obstacleGroupOfParts.size() - 1));
  // Being turn-based outranks the obstacle type. Missing parameters are replaced by default ones.
  if (def.IsTurnBased()) {
    _turnBasedRotator->Setup(def._turnBasedRotationParams.value_or(TurnBasedRotationParams{}), *_rotor);
  } else if (def._obstacleType == ObstacleDef::ObstacleType::PhysicsBased) {
    // Relies on the loop above having laid the links of flexible arms.
    _physicsBasedRotator->Setup(def, group, rotor);
  } else {
    _constantRotator->Setup(def, *_rotor);
  }
  GetNode().SetName("Obstacle_" + def.GetName());
}
