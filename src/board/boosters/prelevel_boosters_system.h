#pragma once

#include <functional>
#include <map>

#include "core/player/pre_level_booster_type.h"
#include "core/services/system.h"
#include "core/transactions/transaction_info.h"
#include "engine/async/event.h"
#include "pieces/model/piece_definition.h"

// The service that knows which boosters the player takes into the next level. What they are and cost is the
// shop's, above the board, which lists them and sells them.
class PrelevelBoostersSystem : public AssetSystem {
 public:
  using Type = PreLevelBoosterType;

  // Where the boosters' own transactions are told to come from: the popup that sells them.
  static TransactionInfo Origin(Tracking::TransactionSubPlacement subPlacement);

  void OnAllSystemsReady() override;

  // The designer's level from which the popup that sells these boosters opens, in the shop's tuning: the app
  // hands in how to read it as it builds the services. Without it, 0.
  void SetTunedPopUpUnlockLevel(std::function<int()> tuned) { _tunedPopUpUnlockLevel = std::move(tuned); }
  int TunedPopUpUnlockLevel() const { return _tunedPopUpUnlockLevel ? _tunedPopUpUnlockLevel() : 0; }
  bool AreSelectedBoosters() const { return !_selectedBoosters.empty(); }
  bool IsSelected(Type type) const { return _selectedBoosters.contains(type); }
  void ActivatePreLevelBooster(Type type, int amount) { _selectedBoosters[type] = amount; }
  void DeActivatePreLevelBooster(Type type) { _selectedBoosters.erase(type); }
  void ClearActiveBoosters() { _selectedBoosters.clear(); }

  // Pays for the attempt that starts next: one of each selected kind that is not infinite.
  void ConsumeSelectedBoosters();
  // Gives back what the running attempt cost, once.
  void RestoreSelectedPreboosters();
  // For the launcher: these add a power-up's layer to the definition, and answer with its type or Invalid.
  PieceLayerTypes ModifyPieceAndConsumePreLevelBooster(PieceDefinition& pieceDef);
  PieceLayerTypes ModifyPiece(PieceDefinition& pieceDef, Type type) {
    return ModifyDefinitionByPreLevelBoosterType(pieceDef, type);
  }

  // The popup opens from this level on: the tuned one, unless a feature has changed it.
  int PopUpUnlockLevel = 0;

 private:
  Type GetRandomType() const;
  void AddBoosterAndUpdateSelected(Type type);
  static PieceLayerTypes ModifyDefinitionByPreLevelBoosterType(PieceDefinition& pieceDef, Type type);

  std::map<Type, int> _selectedBoosters;
  std::vector<Type> _paidForNextAttempt;
  std::vector<Type> _paidForRunningAttempt;
  Subscription _levelStarted;
  std::function<int()> _tunedPopUpUnlockLevel;
};
