#include "pieces/layers/ball_eaters/piece_layer_present_box.h"

#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "look/clips.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"
#include "pieces/rendering/piece_layer_life_part.h"

namespace {

constexpr int kMostBows = 4;
constexpr float kBowSpacing = 0.25f;
constexpr float kBowBlast = 1000;
constexpr float kBowBlastUpwards = 0.3f;
constexpr Color kPaper = Color::Hex(0xfff6e5);

Mesh BoxMesh() {
  return Mesh::Shared("PresentBox/Box", [] {
    MeshBuilder box;
    box.Paint(kPaper.Darker(0.15f), kPaper).RoundedBox({0.9f, 0.9f, 0.7f}, 0.06f, {{0, -0.05f, 0}});
    return box.Paint(kPaper).RoundedBox({1, 0.2f, 0.78f}, 0.05f, {{0, 0.35f, 0}}).Build();
  });
}

Mesh RibbonMesh() {
  return Mesh::Shared("PresentBox/Ribbon", [] {
    return MeshBuilder()
        .Box({0.2f, 0.96f, 0.82f}, {{0, -0.02f, 0}})
        .Box({0.92f, 0.18f, 0.74f}, {{0, -0.12f, 0}})
        .Build();
  });
}

Mesh BowMesh() {
  return Mesh::Shared("PresentBox/Bow", [] {
    return MeshBuilder().Segments(12).Torus(0.08f, 0.04f, {.rotation = {90, 0, 0}}).Build();
  });
}

}  // namespace

void PieceLayerPresentBoxDef::Fields(Archive& archive) {
  PieceLayerBallEaterDefBase::Fields(archive);
  archive("_convertAmount", _convertAmount);
}

void PresentBoxRenderer::Build(Node& node) {
  Node& model = node.AddChild("Model");
  MeshRenderer::AddChild(model, "Box", BoxMesh());
  _ribbon = MeshRenderer::AddChild(model, "Ribbon", RibbonMesh());
  for (int bow = 0; bow < kMostBows; ++bow) {
    _healthPieces.emplace_back(
        PieceLayerLifePart::AddChild(model, BowMesh(), Material::Lit(), BrokenTemplate::Chips({kPaper}, 5)));
  }
  _wantedBall = ball_materials::AddBall(model, "WantedBall");
  _wantedBall->GetNode().SetLocalPosition({0, -0.12f, -0.6f}).SetLocalScale(0.58f);

  _myAnimator = node.Add<Animator>();
  _myAnimator->State("Idle", Clip().Scale(model, {{0, 1}}));
  _myAnimator->State("Hit", clips::Squash(model)).OnTrigger("Hit").Then("Idle");
  _myAnimator
      ->State("Open", Clip()
                          .Scale(model, {{0, 1}, {0.12f, 0.85f}, {0.35f, 1.3f}, {0.5f, 0}})
                          .Event(0.35f, *this, &PresentBoxRenderer::Burst)
                          .Event(0.5f, *this, &PresentBoxRenderer::End))
      .OnTrigger("Open");
}

void PresentBoxRenderer::Init(int health) {
  SetAnimationActions(nullptr, nullptr);
  _previousPieceValue.reset();
  PlaceBows(health);
}

void PresentBoxRenderer::SetAnimationActions(Action onBurst, Action onEnd) {
  _onBurst = std::move(onBurst);
  _onEnd = std::move(onEnd);
}

// A bow for each ball, side by side above the box.
void PresentBoxRenderer::PlaceBows(int count) {
  const int shown = std::min(count, kMostBows);
  for (int bow = 0; bow < kMostBows; ++bow) {
    _healthPieces[bow]->Enable(bow < shown);
    _healthPieces[bow]->GetNode().SetLocalPosition({(bow - (shown - 1) / 2.f) * kBowSpacing, 0.55f, 0});
  }
}

void PresentBoxRenderer::UpdateBallToEat(PieceValue value) {
  _previousTintColor = _ribbon->GetColor();
  if (std::exchange(_previousPieceValue, value) == value) return;
  const Color color = ShowWanted(*_wantedBall, value);
  _ribbon->SetColor(color);
  for (const Ref<PieceLayerLifePart>& bow : _healthPieces) {
    if (bow->IsIntact()) bow->GetRenderer()->SetColor(color);
  }
}

void PresentBoxRenderer::EatBall(Piece& piece, Action eatBallCallback) {
  Start(Swallow(piece, _wantedBall->GetNode(), std::move(eatBallCallback)));
}

// The box has turned to its next ball already, so the bow takes the colour it had before.
void PresentBoxRenderer::OnDamaged(int currentHealth) {
  if (currentHealth >= 0 && currentHealth < kMostBows && _healthPieces[currentHealth]->IsIntact()) {
    PieceLayerLifePart& bow = *_healthPieces[currentHealth];
    bow.SetShaderColors(currentHealth > 0 ? _previousTintColor : _ribbon->GetColor(), Color::Black());
    bow.Explode(1, kBowBlast, kBowBlastUpwards, false);
    bow.Shrink(1, 0.3f, 0.35f);
  }
  if (currentHealth > 0) _myAnimator->SetTrigger("Hit");
}

void PresentBoxRenderer::DestroyEffect() {
  OnDamaged(0);
  for (const Ref<PieceLayerLifePart>& bow : _healthPieces) bow->Enable(false);
  _myAnimator->SetTrigger("Open");
}

void PresentBoxRenderer::Burst() {
  BrokenTemplate::Chips({kPaper, _ribbon->GetColor()}, 12).CreateEffect(GetNode(), 1.3f);
  CallIfSet(std::exchange(_onBurst, nullptr));
}

void PieceLayerPresentBox::Build(Node& root) {
  AddRenderer<PresentBoxRenderer>(root);
  _collider = AddCollider<BoxCollider>(root);
  _rotationData = blocker_effects::FacingThePlayer();
  _soundEatBall = "lock_eat";
}

PresentBoxRenderer& PieceLayerPresentBox::GetPresentBoxRenderer() const {
  return static_cast<PresentBoxRenderer&>(GetBallEaterRenderer());
}
