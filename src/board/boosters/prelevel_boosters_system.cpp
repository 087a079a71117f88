/*
 * Charges the inventory for the boosters selected before a level, refunds them, and turns the
 * selection into power-up layers on piece definitions. A charge is noted for the next attempt,
 * moves to the running attempt when the level-started message arrives, and is refunded from there.
 * Handing a booster to a piece lowers the selection's count and leaves the inventory alone.
 */
#include "board/boosters/prelevel_boosters_system.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "level/level_messages.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"

using GlobalGameMessages::GameplayMessages::LevelStartedMessage;
using Orvalis::ServiceLocator;
using Tracking::TransactionSubPlacement;

namespace {

PreLevelBoostersInventory& Inventory() { return PlayerData::Current().GetPreLevelBoostersInventory(); }

}  // namespace

TransactionInfo PrelevelBoostersSystem::Origin(TransactionSubPlacement subPlacement) {
  return {TransactionLocation::PreLevelBoosters, Tracking::TransactionPlacement::pre_game_booster_popup,
          subPlacement};
}

void PrelevelBoostersSystem::OnAllSystemsReady() {
  PopUpUnlockLevel = TunedPopUpUnlockLevel();
  _levelStarted = broker::Subscribe<LevelStartedMessage>([this](const LevelStartedMessage&) {
    // The exchange leaves the next attempt's list empty, so a level that starts without a new
    // charge has nothing to refund.
    _paidForRunningAttempt = std::exchange(_paidForNextAttempt, {});
  });
}

void PrelevelBoostersSystem::ConsumeSelectedBoosters() {
  _paidForNextAttempt.clear();
  for (const auto& [type, amount] : _selectedBoosters) {
    const auto* entry = Inventory().GetPreLevelBoosterByType(type);
    // A booster that costs nothing here must stay off the list, or the refund would add one that
    // was never taken.
    if (!entry || entry->IsInfinite() || entry->Amount() < 1) continue;
    Inventory().ConsumePreLevelBooster(type, 1, false, Origin(TransactionSubPlacement::from_level));
    _paidForNextAttempt.push_back(type);
  }
}

void PrelevelBoostersSystem::RestoreSelectedPreboosters() {
  // Emptied before the refund, so a second call adds nothing.
  for (const Type type : std::exchange(_paidForRunningAttempt, {})) {
    Inventory().AddPreLevelBooster(type, 1, false, Origin(TransactionSubPlacement::from_retry_level));
  }
}

// The selection must not be empty. The draw is over kinds, so the amounts left of each do not
// weigh in.
PrelevelBoostersSystem::Type PrelevelBoostersSystem::GetRandomType() const {
  return std::next(_selectedBoosters.begin(), rng::Range(0, static_cast<int>(_selectedBoosters.size())))
      ->first;
}

void PrelevelBoostersSystem::AddBoosterAndUpdateSelected(Type type) {
  const auto found = _selectedBoosters.find(type);
  // An amount of 2 drops to 1 and stays; an amount of 1 drops to 0 and the kind leaves the
  // selection.
  if (found != _selectedBoosters.end() && --found->second < 1) _selectedBoosters.erase(found);
}

PieceLayerTypes PrelevelBoostersSystem::ModifyPieceAndConsumePreLevelBooster(PieceDefinition& pieceDef) {
  if (_selectedBoosters.empty()) return PieceLayerTypes::Invalid;
  const Type type = GetRandomType();
  AddBoosterAndUpdateSelected(type);
  return ModifyDefinitionByPreLevelBoosterType(pieceDef, type);
}

PieceLayerTypes PrelevelBoostersSystem::ModifyDefinitionByPreLevelBoosterType(PieceDefinition& pieceDef,
                                                                              Type type) {
  switch (type) {
    case Type::Firework: return pieceDef.AddLayerDef<PieceLayerFireworkDef>().LayerType();
    case Type::Dynamite: return pieceDef.AddLayerDef<PieceLayerDynamiteDef>().LayerType();
    case Type::Star: return pieceDef.AddLayerDef<PieceLayerStarDef>().LayerType();
    case Type::SuperStar: return pieceDef.AddLayerDef<PieceLayerSuperStarDef>().LayerType();
    default: return PieceLayerTypes::Invalid;
  }
}
