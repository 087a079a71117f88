#include "pieces/layers/chains/chain_link.h"

#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kColliderRadius = 0.09f;
constexpr int kInPlane = Freeze::PositionZ | Freeze::RotationX | Freeze::RotationY;
constexpr int kCurveSamples = 200;

// Takes the ring's own axes to the link's: its long axis to the link's up axis, and its face to the player
// when the link is horizontal, which the turn of the visual decides.
Quat RingToLink() { return glm::quat_cast(glm::mat3(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0))); }

// An oval ring whose long axis is y and whose face looks along x.
Mesh RingMesh(const ChainLinkLook& look) {
  return Mesh::Shared("ChainLink/" + look.key, [&look] {
    const float tube = 0.045f * look.thickness;
    MeshBuilder ring;
    ring.Segments(12).Paint(look.metal, look.shine);
    ring.Torus(0.115f, tube, {.rotation = {0, 0, 90}, .scale = {1.75f, 1, 1}});
    return ring.Build();
  });
}

// The turn of a link whose up axis points along `direction`, about the axis that faces the player.
Quat AlongRow(Vec3 direction) {
  const float degrees = glm::degrees(std::atan2(direction.x, direction.y));
  for (const float sign : {-1.f, 1.f}) {
    const Quat turn = math::AngleAxis(sign * degrees, axis::Forward);
    if (glm::dot(turn * axis::Up, direction) > 0.999f) return turn;
  }
  return math::FromToRotation(axis::Up, direction);
}

// Points of a parabola that sags by `sag` from the chord between `from` and `to`, across it and downwards.
Vec3 SaggingPoint(Vec3 from, Vec3 to, float sag, float t) {
  const Vec3 along = to - from == Vec3(0) ? axis::Up : glm::normalize(to - from);
  Vec3 across(along.y, -along.x, 0);
  if (across.y > 0 || (across.y == 0 && across.x < 0)) across = -across;
  return glm::mix(from, to, t) + across * (4 * sag * t * (1 - t));
}

float CurveLength(Vec3 from, Vec3 to, float sag) {
  float length = 0;
  for (int i = 0; i < kCurveSamples; ++i) {
    length += glm::distance(SaggingPoint(from, to, sag, float(i) / kCurveSamples),
                            SaggingPoint(from, to, sag, float(i + 1) / kCurveSamples));
  }
  return length;
}

}  // namespace

namespace chain_links {

std::vector<LinkPose> Lay(Vec3 from, Vec3 to, int count, float spacing) {
  std::vector<LinkPose> poses;
  if (count <= 0) return poses;
  if (count == 1) return {{from, AlongRow(to - from == Vec3(0) ? axis::Down : to - from)}};

  // The sag whose curve is as long as the links reach, found by halving.
  const float reach = Reach(count, spacing);
  float low = 0;
  float high = reach;
  if (reach <= glm::distance(from, to)) high = 0;
  for (int step = 0; step < 40 && high > 0; ++step) {
    const float sag = (low + high) / 2;
    (CurveLength(from, to, sag) < reach ? low : high) = sag;
  }
  const float sag = high;

  // Equal steps of length along the curve.
  const float length = CurveLength(from, to, sag);
  std::vector<Vec3> points{from};
  float walked = 0;
  for (int i = 0; i < kCurveSamples && int(points.size()) < count - 1; ++i) {
    const Vec3 a = SaggingPoint(from, to, sag, float(i) / kCurveSamples);
    const Vec3 b = SaggingPoint(from, to, sag, float(i + 1) / kCurveSamples);
    const float step = glm::distance(a, b);
    // A sample may hold the place of more than one link.
    for (float next = length * float(points.size()) / float(count - 1);
         walked + step >= next && int(points.size()) < count - 1;
         next = length * float(points.size()) / float(count - 1)) {
      points.push_back(glm::mix(a, b, (next - walked) / step));
    }
    walked += step;
  }
  points.push_back(to);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 direction = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
    poses.push_back({points[i], AlongRow(glm::normalize(direction))});
  }
  return poses;
}

RigidBody& AddBody(Node& link, float mass, float drag, bool usesGravity) {
  auto& body = link.Add<RigidBody>();
  body.SetMass(mass);
  body.SetUseGravity(usesGravity);
  body.SetDrag(drag);
  body.SetAngularDrag(drag);
  body.SetConstraints(kInPlane);
  return body;
}

}  // namespace chain_links

void ChainLinkDef::Fields(Archive& archive) {
  archive("position", position);
  archive("rotation", rotation);
  archive("type", type);
  archive("enabledCollisions", enabledCollisions);
}

void ChainLink::Build(Node& root, const ChainLinkLook& look, float mass) {
  root.SetLayer(Layers::CHAIN_INT);
  // A little behind the balls, so that a ball covers the links that hold it.
  Node& holder = root.AddChild("Model").SetLocalPosition({0, 0, 0.2f}).SetLocalRotation(RingToLink());
  _renderer = holder.AddChild("Visual");
  MeshRenderer::AddChild(*_renderer, "Ring", RingMesh(look));

  _rigidBody = chain_links::AddBody(root, mass, 0.6f, true);
  _collider = root.Add<CapsuleCollider>(kColliderRadius, chain_links::kLength);

  _animator = root.Add<Animator>();
  _animator->State("Idle");
  _animator
      ->State("Destroy", Clip()
                             .Alpha(*_renderer, {{0, 1}, {kFadeSeconds, 0}})
                             .Scale(*_renderer, {{0, 1}, {kFadeSeconds, 0.4f, Ease::InBack}})
                             .Event(kFadeSeconds, *this, &ChainLink::OnFaded))
      .OnBool(DestroyParam);
}

void ChainLink::PlaceAt(const Def& def) { GetNode().SetPose(def.position, math::Normalized(def.rotation)); }

void ChainLink::TurnHorizontal(bool horizontal) {
  _horizontal = horizontal;
  _renderer->Rotate(horizontal ? Vec3(90, 0, 0) : Vec3(0, 90, 90));
}

void ChainLink::SetHorizontalTurn(bool horizontal) {
  _horizontal = horizontal;
  _renderer->SetLocalEulerAngles(horizontal ? Vec3(90, 0, 0) : Vec3(0, 90, 90));
}

Joint& ChainLink::MakeJoint(Vec3 anchor, RigidBody& body) {
  Joint& joint = GetNode().Add<Joint>();
  joint.SetSettings({.anchor = anchor, .anchored = true});
  joint.SetConnectedBody(body);
  return joint;
}

void ChainLink::Attach(RigidBody& body1, RigidBody& body2) {
  PreAttach(body1);
  PostAttach(body2);
}

void ChainLink::PreAttach(RigidBody& body) {
  if (_joint1) _joint1->Destroy();
  _joint1 = MakeJoint({0, -chain_links::kLength / 2, 0}, body);
}

void ChainLink::PostAttach(RigidBody& body) {
  if (_joint2) _joint2->Destroy();
  _joint2 = MakeJoint({0, chain_links::kLength / 2, 0}, body);
}

void ChainLink::AttachEdge(RigidBody& edge) {
  Hide();
  if (_joint1) _joint1->Destroy();
  _joint1 = MakeJoint(Vec3(0), edge);
  if (const auto joint = std::exchange(_joint2, nullptr)) joint->Destroy();
}

void ChainLink::Hide() { _renderer->SetActive(false); }

void ChainLink::Disappear() {
  _animator->SetEnabled(true);
  _animator->SetBool(DestroyParam, true);
}

ChainLink::Def ChainLink::CreateLinkDef() const {
  return {GetNode().Position(), GetNode().Rotation(), _horizontal, _collider->IsEnabled()};
}

void ChainLink::DestroyJoints() {
  for (Ref<Joint>* joint : {&_joint1, &_joint2}) {
    if (const auto gone = std::exchange(*joint, nullptr)) gone->Destroy();
  }
}
