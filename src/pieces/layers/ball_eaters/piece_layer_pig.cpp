/*
 * Draws the pig, animates it and makes it a ball eater that also reacts to knocks. A meal has two
 * stages, the ball's flight to the snout and then the chewing, and the callback is held until the
 * second. The same renderer serves goal icons and flights to the goals, after which ResetFromUi
 * has to restore the board look.
 */
#include "pieces/layers/ball_eaters/piece_layer_pig.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "look/clips.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/ball_materials.h"

namespace {

constexpr float kChewSeconds = 0.4f;
// A goal icon shows the pig alone, a little larger than on the board.
constexpr Vec3 kUiScale{1.15f};

Mesh PigMesh() {
  return Mesh::Shared("Pig", [] {
    const Color darkPink = Color::Hex(0xf0709a);
    MeshBuilder pig;
    pig.Segments(20).Paint(Color::Hex(0xff9dbb), Color::Hex(0xffc4d6)).Sphere(0.5f).Segments(12);
    pig.Paint(darkPink).Sphere(0.17f, {{0, -0.1f, -0.45f}, {0, 0, 0}, {1.3f, 1, 0.7f}});
    // Mirrors each pair of parts about the middle: `side` flips x and also the tilt of the ears,
    // so the one at x 0.37 leans by -38 degrees and the one at -0.37 by 38.
    for (const float side : {-1.f, 1.f}) {
      pig.Paint(darkPink).Cone(0.14f, 0.28f, {{0.37f * side, 0.42f, -0.1f}, {0, 0, -38 * side}});
      pig.Sphere(0.1f, {{0.24f * side, -0.42f, -0.2f}});
      pig.Paint(Color::Hex(0x2b2150)).Sphere(0.055f, {{0.2f * side, 0.12f, -0.43f}});
      pig.Sphere(0.035f, {{0.07f * side, -0.1f, -0.56f}});
    }
    return pig.Build();
  });
}

}  // namespace

void PigRenderer::Build(Node& node) {
  Node& model = node.AddChild("Model");
  _model = model;
  // Kept from the start, as InitForUi may overwrite the scale and ResetFromUi needs the original.
  _templateScale = model.LocalScale();
  MeshRenderer::AddChild(model, "Body", PigMesh());
  // An empty node that marks where a swallowed ball ends, just in front of the face.
  _snout = model.AddChild("Snout").SetLocalPosition({0, -0.2f, -0.6f});
  _livesDots.Build(model, {0, -0.3f, -0.6f}, 0.15f, 0.05f);
  _hatRenderer = ball_materials::AddBall(model, "Hat");
  _hatRenderer->GetNode().SetLocalPosition({0, 0.48f, -0.5f}).SetLocalScale(0.5f);

  _pigAnimator = node.Add<Animator>();
  _pigAnimator->State("Idle", clips::Pulse(model, 0.03f, 1.8f)).OffsetParameter("IdleOffset");
  // Entered from Idle only, so a knock cannot cut short a meal or a flight.
  _pigAnimator->State("Hit", clips::Wiggle(model)).OnTrigger("Hit").From({"Idle"}).Then("Idle");
  _pigAnimator
      ->State("Eat", clips::Squash(model, 0.25f, kChewSeconds)
                         .Event(kChewSeconds, *this, &PigRenderer::EatAnimationDone))
      .OnTrigger("BallEat")
      .Then("Idle");
  // On its way to the goals it flaps its ears and swings as it goes.
  _pigAnimator->State("Flying", clips::Sway(model, 16, 0.5f)).OnBool("Flying");
  _pigAnimator->State("Landed", clips::Wiggle(model, 4, 0.2f)).OnBool("Flying", false).Then("Idle");
}

void PigRenderer::Init(int health) {
  // A callback left from an earlier use would make SetHit ignore knocks.
  _onEatCallback = nullptr;
  _livesDots.Show(health);
  _hatRenderer->GetNode().SetActive(true);
  // A random offset keeps several pigs from pulsing in unison.
  _pigAnimator->SetFloat("IdleOffset", rng::Range(0.f, 1.f));
}

// Each use changes only what it needs: the hat is hidden for any type, the flight is for Gameplay
// and the larger scale for Goal.
void PigRenderer::InitForUi(UIType uiType) {
  _hatRenderer->GetNode().SetActive(false);
  if (uiType == UIType::Gameplay) _pigAnimator->SetBool("Flying", true);
  if (uiType == UIType::Goal) _model->SetLocalScale(kUiScale);
}

// Undoes all of these without asking for the type. Init restores neither the scale nor the flight,
// so a pig going back to the board depends on this call.
void PigRenderer::ResetFromUi() {
  _pigAnimator->SetBool("Flying", false);
  _hatRenderer->GetNode().SetActive(true);
  _model->SetLocalScale(_templateScale);
}

void PigRenderer::EatBall(Piece& piece, Action eatBallCallback) {
  _onEatCallback = std::move(eatBallCallback);
  // Arrival only starts the chewing. As Swallow also ends normally when the ball disappears, the
  // pig chews then too and the meal still finishes.
  Start(Swallow(piece, _snout, [this] { _pigAnimator->SetTrigger("BallEat"); }));
}

void PigRenderer::SetHit() {
  // A held callback means a meal is under way, from the start of the ball's flight, when the
  // animator itself may still be in Idle.
  if (!_onEatCallback) _pigAnimator->SetTrigger("Hit");
}

void PieceLayerPig::Build(Node& root) {
  AddRenderer<PigRenderer>(root);
  _collider = AddCollider<SphereCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
  _soundEatBall = "pig_eat";
}

void PieceLayerPig::OnCollision(const Contact& contact) {
  // Only something whose centre is higher counts as a knock: for a pig at y 2, a ball at 2.5 does
  // and one at 2 or below does not.
  if (contact.otherNode && contact.otherNode->Position().y > Position().y) {
    static_cast<PigRenderer&>(GetBallEaterRenderer()).SetHit();
  }
}
