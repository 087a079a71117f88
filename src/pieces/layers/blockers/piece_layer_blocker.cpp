/*
 * Gives blockers their shared damage path: each trigger registered here ends in the virtual
 * TakeDamage, which lowers the health kept in the definition and marks the layer as acting once
 * none is left, while disabling it is left to the derived kind.
 */
#include "pieces/layers/blockers/piece_layer_blocker.h"

#include "engine/async/broker.h"
#include "pieces/live/piece_logic.h"

void PieceLayerBlockerBase::RegisterTriggers() {
  using enum TriggerTypes;
  for (TriggerTypes type : {MergeNearby, Active, Explosion, BoosterHammer, BoosterLineBlast}) {
    RegisterTrigger(type, [this](TriggerArgs args) { TakeDamage(args.damage); });
  }
}

bool PieceLayerBlockerBase::TakeDamage(int damage) {
  if (Health() < 1) return false;
  if (Logic().LastStickState() == PieceLogic::StickStates::STICKED) {
    broker::Publish(GlobalGameMessages::GameplayMessages::UnStickPieceMessage{Logic().PieceId()});
  }
  BlockerDef().SetHealth(Health() - damage);
  if (Health() < 1) SetActing("Destroying");
  return true;
}

void PieceLayerBlockerBase::OnEnableLayer() { Stack<PiecePropertyScale>(BlockerDef().Size(), PieceNode()); }

void PieceLayerBlockerBase::OnInitForUi(UIType) {
  BlockerDef().SetHealth(1);
  BlockerDef().SetSize(1);
}

void PieceLayerBlockerBase::ClampHealth(int healthPiecesCount) {
  // With 7 health and art for 5 stages the health becomes 5; a count of 0 leaves it as it is.
  if (healthPiecesCount > 0) BlockerDef().SetHealth(std::min(Health(), healthPiecesCount));
}
