/*
 * Draws a padlock and joins it to the common ball-eating course. Build creates the parts once, and
 * Init then chooses between keyhole and wanted ball by the number of lives. The body's colour
 * follows the wanted ball and is read back for the chips when the lock breaks.
 */
#include "pieces/layers/ball_eaters/piece_layer_lock.h"

#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "look/clips.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"

namespace {

// A lock's piece has the size of the smallest ball, which is too small to read a number on.
constexpr float kSize = 1.7f;
// Used for both the mesh and the collider, so they change together.
constexpr Vec3 kBodySize{1, 0.82f, 0.5f};
const Color kBrass = Color::Hex(0xffcf33);
const Color kSteel = Color::Hex(0xdfe6f5);

Mesh BodyMesh() {
  return Mesh::Shared("Lock/Body", [] {
    // Only greys, because the hue is set for each lock through SetColor, which a shared mesh could
    // not hold.
    return MeshBuilder().Paint(Color::Hex(0xbbbbbb), Color::White()).RoundedBox(kBodySize, 0.18f).Build();
  });
}

Mesh ShackleMesh() {
  return Mesh::Shared("Lock/Shackle", [] {
    return MeshBuilder().Paint(kSteel).Torus(0.29f, 0.08f, {{0, 0.42f, 0}, {90, 0, 0}}).Build();
  });
}

Mesh PlateMesh() {
  return Mesh::Shared("Lock/Plate", [] {
    // The front is towards negative z, and the parts are stacked that way: plate at -0.26, keyhole
    // at -0.27, wanted ball at -0.4, dots at -0.46. Bringing two to the same depth would let them
    // fight for the same pixels.
    return MeshBuilder().Segments(28).Paint(Color::Hex(0xfff6e5)).Disc(0.36f, {{0, 0, -0.26f}}).Build();
  });
}

Mesh KeyholeMesh() {
  return Mesh::Shared("Lock/Keyhole", [] {
    MeshBuilder keyhole;
    keyhole.Paint(Color::Hex(0x2b2150)).Disc(0.12f, {{0, 0.08f, -0.27f}});
    keyhole.Polygon({{-0.04f, 0.05f}, {0.04f, 0.05f}, {0.1f, -0.22f}, {-0.1f, -0.22f}}, {{0, 0, -0.27f}});
    return keyhole.Build();
  });
}

}  // namespace

void PieceLayerBallEaterDef::Fields(Archive& archive) {
  PieceLayerBallEaterDefBase::Fields(archive);
  archive("_roomLock", _roomLock);
}

void LockRenderer::Build(Node& node) {
  // The clips move this child and not the root, so the collider on the root keeps still while the
  // lock wiggles.
  Node& model = node.AddChild("Model").SetLocalScale(kSize);
  _body = MeshRenderer::AddChild(model, "Body", BodyMesh());
  MeshRenderer::AddChild(model, "Shackle", ShackleMesh());
  MeshRenderer::AddChild(model, "Plate", PlateMesh(), Material::Unlit());
  _keyhole = MeshRenderer::AddChild(model, "Keyhole", KeyholeMesh(), Material::Unlit()).GetNode();
  _wantedBall = ball_materials::AddBall(model, "WantedBall");
  _wantedBall->GetNode().SetLocalPosition({0, 0, -0.4f}).SetLocalScale(0.66f);
  _livesDots.Build(model, {0, -0.32f, -0.46f}, 0.13f, 0.042f);

  _animator = node.Add<Animator>();
  _animator->State("Idle");
  _animator->State("Eager", clips::Wiggle(model)).OnTrigger("Eager").Then("Idle");
  _animator->State("Gulp", clips::Squash(model)).OnTrigger("Gulp").Then("Idle");
}

void LockRenderer::Init(int health) {
  _body->SetColor(kBrass);
  // Health is 0 for a room lock without balls. It keeps the brass and the keyhole, as no wanted
  // ball is set afterwards to recolour it.
  _keyhole->SetActive(health == 0);
  _wantedBall->GetNode().SetActive(health > 0);
  _livesDots.Show(health);
}

void LockRenderer::UpdateBallToEat(PieceValue value) { _body->SetColor(ShowWanted(*_wantedBall, value)); }

void LockRenderer::EatBall(Piece& piece, Action eatBallCallback) {
  _animator->SetTrigger("Eager");
  // The wanted ball serves as the mouth. The callback goes straight to Swallow, so the ball counts
  // as eaten on arrival, without waiting for a clip.
  Start(Swallow(piece, _wantedBall->GetNode(), std::move(eatBallCallback)));
}

void LockRenderer::OnDamaged(int currentHealth) {
  _livesDots.Show(currentHealth);
  _animator->SetTrigger("Gulp");
}

void LockRenderer::DestroyEffect() {
  // After the last ball no new colour is set, so two of the three chip colours match the ball
  // eaten last.
  BrokenTemplate::Chips({_body->GetColor(), _body->GetColor(), kSteel}, 12).CreateEffect(GetNode(), 1.3f);
}

void PieceLayerLock::Build(Node& root) {
  AddRenderer<LockRenderer>(root);
  // The root is not scaled, so kSize is applied here too: 1.7 wide, about 1.39 high and 1.7 deep.
  // The depth starts from 1, not from the body's 0.5.
  _collider = AddCollider<BoxCollider>(root, Vec3(kBodySize.x, kBodySize.y, 1) * kSize);
  _soundEatBall = "lock_eat";
}

void PieceLayerLock::RegisterTriggers() {
  // A hammer disables the whole layer, however many balls are left. A room lock does not register
  // for it and so does not react.
  if (!Def().RoomLock()) RegisterTrigger(TriggerTypes::BoosterHammer, [this] { DisableLayer(); });
}
