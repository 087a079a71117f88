/*
 * Builds the firework power-up in its two forms: the rocket that waits on the board and the
 * separate one that flies. GenerateFlyingFirework copies the world pose and size of the waiting
 * rocket to a new node, builds the flying rocket there and paints its porthole for the piece's
 * value. The take-off clip plays only once TakeOff is called on the result.
 */
#include "pieces/layers/powerups/piece_layer_firework.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "look/animation/animator_wrapper.h"
#include "look/theme.h"
#include "pieces/layers/powerups/powerup_models.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"

void FlyingFirework::Build(Node& root) {
  Node& body = MeshRenderer::AddChild(root, "Body", powerup_models::Rocket()).GetNode();
  _porthole = ball_materials::AddBall(body, "Porthole");
  _porthole->GetNode().SetLocalPosition({0, 0, -0.35f}).SetLocalScale(0.4f);

  ParticleSettings sparks = powerup_models::Sparks(70, 0.6f);
  // In world space the sparks stay where they were thrown out, so they fall behind the rocket
  // instead of moving along with it.
  sparks.worldSpace = true;
  Node& exhaust =
      ParticleSystem::AddChild(root, "Exhaust", sparks).GetNode().SetLocalPosition({0, -0.55f, 0});
  auto& trail = exhaust.Add<TrailRenderer>();
  trail.SetColors(look::Gold, look::Red.WithAlpha(0));
  trail.startWidth = 0.35f;

  auto& animator = root.Add<Animator>();
  animator.State("Idle");
  // The body squashes to 0.75 of its height at 0.1, then stretches to 1.25 at 0.35 while its width
  // does the opposite. The exhaust hangs on the root, so it keeps its size.
  animator.State("TakeOff", Clip().Stretch(body, {{0, {1, 1, 1}},
                                                  {0.1f, {1.25f, 0.75f, 1.25f}},
                                                  {0.35f, {0.85f, 1.25f, 0.85f}, Ease::OutBack}}));
  _animatorWrapper = root.Add<AnimatorWrapper>();
}

void FlyingFirework::TakeOff() { _animatorWrapper->PlayAnimation("TakeOff"); }

void FlyingFirework::SetLook(const PieceRenderData& look) {
  _porthole->SetMaterial(look.GetMaterial());
  SetBallColors(*_porthole, look.MaterialProperties());
}

void PieceLayerFireworkRenderer::Build(Node& node) {
  AddBody(node, powerup_models::Rocket(), 0.6f, {0, -0.05f});
}

void PieceLayerFirework::Build(Node& root) {
  BuildWith<PieceLayerFireworkRenderer>(root);
  // A small blast, so that it is the choice of target that counts.
  _arriveDef = {.radius = 0.8f, .shockwaveForce = 300, .shockwaveRadius = 2};
}

FlyingFirework& PieceLayerFirework::GenerateFlyingFirework() const {
  const Node& from = _pieceLayerRenderer->GetNode();
  Node& node = Node::Create("FlyingFirework", [&from](Node& root) {
    root.SetPose(from.Position(), from.Rotation()).SetLocalScale(from.WorldScale());
    root.Add<FlyingFirework>().Build(root);
  });
  FlyingFirework& rocket = *node.Get<FlyingFirework>();
  // The value is read once, here: a later change to the piece does not repaint a rocket already
  // made.
  rocket.SetLook(PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(GetPiece().Value()));
  return rocket;
}
