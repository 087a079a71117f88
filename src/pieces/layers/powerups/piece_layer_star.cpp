/*
 * Plays the star, which lights up the pieces within a radius and then hands them to a callback.
 * ConsumeStart starts the renderer's clip, and the clip's events drive the rest: the first
 * switches on a trigger sphere that gathers pieces as they enter and drops those that leave, and
 * the last switches it off, passes the list on and reports the end.
 */
#include "pieces/layers/powerups/piece_layer_star.h"

#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "level/effects/effects_templates.h"
#include "look/theme.h"
#include "pieces/layers/powerups/powerup_models.h"
#include "pieces/live/piece.h"

namespace {

// Null unless it is the body of a piece in play.
Ref<Piece> PieceOf(const Collider& collider) {
  // Trigger colliders are passed over, so a piece counts by its solid body and not by a sensor it
  // carries, such as another star's sphere.
  const Ref<Piece> piece = collider.IsTrigger() ? nullptr : collider.GetNode().GetInParents<Piece>();
  return piece && !piece->IsDisabled() && !piece->IsUI() ? piece : nullptr;
}

}  // namespace

void PieceLayerStarRenderer::Build(Node& node) {
  constexpr float kSpread = 0.75f;
  Node& body = AddBody(node, powerup_models::Star(), 0.6f);
  Node& range = AddRange(node, look::Gold);

  // The spread switches this node off, which would drop a later event, so the end shares its event.
  const auto spreadAndEnd = [this] {
    // The gathered pieces are handed over before the finish callback runs.
    AnimationHaveTriggered();
    OnAnimationEnd();
  };
  _animator = node.Add<Animator>();
  _animator->State("Idle");
  // The body swells to 1.7 at 0.5 and shrinks to 0.8 at 0.75, while the look rolls two full turns.
  // The event at 0.2 leaves 0.55 for the sphere to find pieces before the spread.
  _animator
      ->State("Trigger",
              Clip()
                  .Scale(body, {{0, 1}, {0.5f, 1.7f, Ease::OutBack}, {kSpread, 0.8f, Ease::InBack}})
                  .Roll(_renderer->GetNode(), {{0, 0}, {kSpread, -720, Ease::InQuad}})
                  .Active(range, {{0, true}})
                  .Scale(range, {{0, 0.1f}, {0.3f, 1, Ease::OutCubic}})
                  .Event(0.2f, *this, &PieceLayerStarRenderer::OnChangeColorStart)
                  .Event(kSpread, spreadAndEnd))
      .OnTrigger("Trigger");
}

void PieceLayerStarRenderer::Init(const PieceRenderData& look) {
  PowerupRenderer::Init(look);
  _animator->Rebind();
}

void PieceLayerStarRenderer::Trigger(float radius, Action onTriggerDone, Action onAnimationDone,
                                     Action onChangeColorStart) {
  _radius = radius;
  SetRange(radius);
  // The callbacks are stored before the trigger is set, so that the clip's events find them in
  // place.
  _onTriggerDone = std::move(onTriggerDone);
  _onAnimationDone = std::move(onAnimationDone);
  _onChangeColorStart = std::move(onChangeColorStart);
  _animator->SetTrigger("Trigger");
}

void PieceLayerStarRenderer::AnimationHaveTriggered() {
  PlayEffect(BuildStarBurstEffect, GetNode().Position(), _radius);
  // The exchange empties the member before the call, so the callback cannot run twice, even if it
  // starts the star anew.
  CallIfSet(std::exchange(_onTriggerDone, nullptr));
}

void PieceLayerStar::Build(Node& root) {
  BuildWith<PieceLayerStarRenderer>(root);
  _activationTrigger = root.AddChild("ActivationTrigger").Add<SphereCollider>();
  _activationTrigger->SetTrigger(true);
  // Off until ActivateTrigger, or a star that merely lies on the board would light up its
  // neighbours.
  _activationTrigger->SetEnabled(false);
  Own(_activationTrigger->TriggerEntered.Subscribe([this](Collider& other) { OnTriggerEnter(other); }));
  Own(_activationTrigger->TriggerExited.Subscribe([this](Collider& other) { OnTriggerExit(other); }));
}

void PieceLayerStar::OnEnableLayer() {
  BadgedPowerup::OnEnableLayer();
  _radius = GameData::Get().GetPieceParametersData().StarRadius();
  _activationTrigger->SetRadius(_radius);
  _affectedPieces.clear();
}

void PieceLayerStar::OnDisableLayer() {
  BadgedPowerup::OnDisableLayer();
  // A star disabled before its spread would otherwise go on gathering pieces.
  _activationTrigger->SetEnabled(false);
}

void PieceLayerStar::ConsumeStart(SpreadCallback onSpreadAction, Action onFinish) {
  SoundsSystem::Play("item_star");
  SetActing("consumeStar");
  _onSpread = std::move(onSpreadAction);
  // The callbacks do not run in the order of the arguments: ActivateTrigger, the last one, comes
  // first at 0.2, then OnSpread and onFinish follow at 0.75.
  Look<PieceLayerStarRenderer>().Trigger(
      _radius, [this] { OnSpread(); }, std::move(onFinish), [this] { ActivateTrigger(); });
}

// The reach is in world units, whatever the size of the piece.
void PieceLayerStar::ActivateTrigger() {
  Node& node = _activationTrigger->GetNode();
  node.SetPosition(Position()).SetWorldScale(Vec3(1));
  // On this layer the sphere does not catch raycasts meant for the pieces it covers.
  node.SetLayer(Layers::IGNORE_RAYCAST_INT);
  _activationTrigger->SetEnabled(true);
}

void PieceLayerStar::OnTriggerEnter(Collider& other) {
  const Ref<Piece> piece = PieceOf(other);
  // A piece whose collider was switched off and on again enters twice without leaving.
  if (!piece || std::ranges::count(_affectedPieces, piece) > 0) return;
  const PieceLayer& layer = *piece->ActiveLayer();
  // Either trigger is enough: a piece that can be activated but has no answer to a star is
  // gathered too.
  if (!layer.HasTrigger(TriggerTypes::AffectedByStar) && !layer.HasTrigger(TriggerTypes::Active)) return;
  piece->ReceiveTrigger(TriggerTypes::AffectedByStar);
  _affectedPieces.push_back(piece);
}

void PieceLayerStar::OnTriggerExit(Collider& other) {
  const Ref<Piece> piece = PieceOf(other);
  // Only a gathered piece is told that it is unaffected, so one that OnTriggerEnter turned away
  // hears nothing.
  if (piece && std::erase(_affectedPieces, piece) > 0) piece->ReceiveTrigger(TriggerTypes::UnaffectedByStar);
}

void PieceLayerStar::OnSpread() {
  // The sphere goes off before the hand-over, so that nothing the callback does to the pieces adds
  // to the list.
  _activationTrigger->SetEnabled(false);
  CallIfSet(std::exchange(_onSpread, nullptr), std::exchange(_affectedPieces, {}));
}
