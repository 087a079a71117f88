/*
 * Builds balloons and the ribbons that pop them. `Build` makes the nodes and bodies, `OnInit`
 * sizes them from the level's definition, and each physics step applies the balloon's forces and
 * caps its speed. The two meet through a tag: the balloon's collider sits on a tagged child, which
 * the ribbon's trigger recognises and follows up to the balloon.
 */
#include "board/objects/balloons/balloon.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"

namespace {

constexpr float kRadius = 0.45f;
constexpr float kSlowestSpeed = 0.00001f;

// The body reaches 0.45 * 1.18 = 0.531 below the centre, so the cone at -0.551 closes it off and
// the string starts lower still, at -0.62.
Mesh BalloonMesh() {
  MeshBuilder balloon;
  balloon.Segments(20).Paint(look::Shade(look::Red, 0.25f), look::Red);
  balloon.Sphere(kRadius, {.scale = {1, 1.18f, 1}});
  balloon.Paint(look::Shade(look::Red, 0.35f))
      .Cone(0.09f, 0.12f, {{0, -kRadius * 1.18f - 0.02f, 0}, {180, 0, 0}});
  balloon.Paint(look::White).Sphere(0.09f, {{-0.16f, 0.2f, -0.36f}, {}, {1, 1.5f, 0.5f}});
  return balloon.Paint(look::Cream).Rod({0, -0.62f, 0}, {0.06f, -1.1f, 0}, 0.015f).Build();
}

// A strip of red and cream, like the tape round a building site.
Mesh RibbonMesh() {
  // The stripes fill a strip of unit width, with centres from about -0.417 to 0.417. The node's
  // scale then gives the mesh and the unit trigger box the same real size.
  constexpr int kStripes = 6;
  MeshBuilder ribbon;
  for (int stripe = 0; stripe < kStripes; ++stripe) {
    const float x = -0.5f + (stripe + 0.5f) / kStripes;
    ribbon.Paint(stripe % 2 == 0 ? look::Red : look::Cream).Box({1.f / kStripes, 1, 0.05f}, {{x, 0, 0}});
  }
  return ribbon.Build();
}

}  // namespace

void Balloon::Build(Node& root) {
  MeshRenderer::AddChild(root, "Model", Mesh::Shared("Balloon/Body", BalloonMesh));
  _bottomAnchor = root.AddChild("BottomAnchor").SetLocalPosition({0, -kRadius * 1.2f, 0});
  _myRigidbody = root.Add<RigidBody>();
  _myRigidbody->SetMass(0.3f);
  // Without gravity, what lifts the balloon is the up force of its definition.
  _myRigidbody->SetUseGravity(false);
  _myRigidbody->SetDrag(0.5f);
  _myRigidbody->SetAngularDrag(2);
  // Leaves it free to move in x and y and to turn about z, so it stays in the plane of the board.
  _myRigidbody->SetConstraints(Freeze::PositionZ | Freeze::RotationX | Freeze::RotationY);
  Node& skin = root.AddChild("Skin");
  skin.SetTag(Tags::BALLOON);
  skin.Add<SphereCollider>(kRadius);
}

void Balloon::OnInit() {
  _balloonDef = std::dynamic_pointer_cast<BalloonDef>(GetEditorTemplateDef());
  // A definition of another kind casts to null; the balloon then keeps its built size and gets no
  // forces.
  if (!_balloonDef) return;
  Node& node = GetNode();
  node.SetLocalEulerAngles({0, 0, _balloonDef->Rotation()});
  node.SetLocalScale(_balloonDef->Size());
  node.SetName(fmt::format("Balloon_{}_{}", _balloonDef->Size(), _balloonDef->Rotation()));
}

void Balloon::OnPhysicsStep() {
  if (!_balloonDef) return;
  RigidBody& body = *_myRigidbody;
  body.AddForce({0, _balloonDef->UpForce(), 0}, ForceMode::Acceleration);
  // Pulling at the anchor, below the centre, swings the knot downwards. It also pulls the whole
  // balloon down, so the net lift is the up force less this one.
  body.AddForceAtPosition({0, -_balloonDef->BottomAnchorForce(), 0}, _bottomAnchor->Position(),
                          ForceMode::Acceleration);
  const float speed = glm::length(body.Velocity());
  if (speed > _balloonDef->MaxSpeed()) {
    // A velocity of (12, 16, 0) has speed 20, and a limit of 10 turns it into (6, 8, 0). The lower
    // bound avoids dividing by almost zero when the limit itself is about 0.
    const Vec3 direction = speed > kSlowestSpeed ? body.Velocity() / speed : Vec3(0);
    body.SetVelocity(direction * _balloonDef->MaxSpeed());
  }
}

void BalloonRibbon::Build(Node& root) {
  MeshRenderer::AddChild(root, "Model", Mesh::Shared("Balloon/Ribbon", RibbonMesh));
  root.Add<RigidBody>().SetKinematic(true);
  auto& trigger = root.Add<BoxCollider>(Vec3(1, 1, 1));
  trigger.SetTrigger(true);
  Own(trigger.TriggerEntered.Subscribe([this](Collider& other) { OnTriggerEnter(other); }));
}

void BalloonRibbon::OnInit() {
  _balloonDef = std::dynamic_pointer_cast<BalloonRibbonDef>(GetEditorTemplateDef());
  if (!_balloonDef) return;
  const Vec2 size = _balloonDef->Size();
  GetNode().SetLocalScale({size.x, size.y, 1});
  GetNode().SetName(fmt::format("Balloon_({}, {})", size.x, size.y));
}

void BalloonRibbon::OnTriggerEnter(Collider& other) {
  if (other.GetNode().Tag() != Tags::BALLOON) return;
  const Ref<Balloon> balloon = other.GetNode().GetInParents<Balloon>();
  if (!balloon) return;
  // The burst needs the balloon's position, so it comes before the node is destroyed.
  PlayEffect(BuildStarBurstEffect, balloon->GetNode().Position(), 0.6f);
  SoundsSystem::Play(SoundIds::BalloonPop);
  balloon->GetNode().Destroy();
}
