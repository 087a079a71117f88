/*
 * Plays the fuse of a dynamite and reports when it has burnt down. The layer marks itself as
 * acting and passes its damage radius and the callback to the renderer, whose clip ends in an
 * event that shows the blast and then calls back. No damage or push is applied here; the layer
 * only offers the radii and force read on enabling.
 */
#include "pieces/layers/powerups/piece_layer_dynamite.h"

#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"
#include "pieces/layers/powerups/powerup_models.h"

void PieceLayerDynamiteRenderer::Build(Node& node) {
  constexpr float kFuse = 0.5f;
  Node& body = AddBody(node, powerup_models::Dynamite(), 0.64f, {0, -0.04f});
  ParticleSystem::AddChild(body, "Fuse", powerup_models::Sparks(14, 0.3f))
      .GetNode()
      .SetLocalPosition(powerup_models::kDynamiteFuseTip);
  Node& range = AddRange(node, look::Orange);

  _animator = node.Add<Animator>();
  _animator->State("Idle");
  _animator
      ->State("Explode",
              Clip()
                  .Scale(body, {{0, 1}, {0.15f, 1.25f}, {0.3f, 1.1f}, {kFuse, 1.6f, Ease::InQuad}})
                  .Roll(body, {{0, 0}, {0.1f, 12}, {0.2f, -12}, {0.3f, 14}, {0.4f, -14}, {kFuse, 0}})
                  .Active(range, {{0, true}})
                  .Scale(range, {{0, 0.2f}, {0.25f, 1, Ease::OutBack}})
                  .Event(kFuse, *this, &PieceLayerDynamiteRenderer::OnAnimationEnd))
      .OnTrigger("Explode");
}

void PieceLayerDynamiteRenderer::Init(const PieceRenderData& look) {
  PowerupRenderer::Init(look);
  _animator->Rebind();
  // A callback left from an earlier use must not run for this one.
  _onAnimationDone = nullptr;
}

void PieceLayerDynamiteRenderer::Explode(Action onAnimationDone, float radius) {
  SoundsSystem::Play("pu_dynamite");
  _animator->SetTrigger("Explode");
  _onAnimationDone = std::move(onAnimationDone);
  _radius = radius;
  SetRange(radius);
}

void PieceLayerDynamiteRenderer::OnAnimationEnd() {
  PlayEffect(BuildBlastEffect, GetNode().Position(), _radius);
  // The member is emptied before the call, so the callback runs once and may itself set a new one.
  CallIfSet(std::exchange(_onAnimationDone, nullptr));
}

void PieceLayerDynamite::OnEnableLayer() {
  BadgedPowerup::OnEnableLayer();
  const PieceParametersData& tuning = GameData::Get().GetPieceParametersData();
  _physicActionRadius = tuning.DynamitePhysicRadius();
  _damageActionRadius = tuning.DynamiteDamageRadius();
  _shockWaveForce = tuning.DynamitePhysicPushForce();
}

void PieceLayerDynamite::Explode(Action explosionCallback) {
  // Keeps the piece reserved while the fuse burns.
  SetActing("Explode");
  Look<PieceLayerDynamiteRenderer>().Explode(std::move(explosionCallback), _damageActionRadius);
}
