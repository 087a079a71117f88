#pragma once

#include <map>

#include "core/services/system.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "engine/async/event.h"
#include "pieces/model/piece_definition.h"

namespace UiPackage {
class UiScreen;
}

// The service that knows which boosters the player takes into the next level.
class PrelevelBoostersSystem : public AssetSystem {
 public:
  using Type = PreLevelBoosterDef::PreLevelBoosterType;

  void OnAllSystemsReady() override;

  const std::vector<PreLevelBoosterDef>& PreLevelBoosterDefs() const {
    return PreLevelBoosterSettings::Instance().PreLevelBoosters();
  }
  bool AreSelectedBoosters() const { return !_selectedBoosters.empty(); }
  bool IsSelected(Type type) const { return _selectedBoosters.contains(type); }
  void ActivatePreLevelBooster(Type type, int amount) { _selectedBoosters[type] = amount; }
  void DeActivatePreLevelBooster(Type type) { _selectedBoosters.erase(type); }
  void ClearActiveBoosters() { _selectedBoosters.clear(); }

  // Pays for the attempt that starts next: one of each selected kind that is not infinite.
  void ConsumeSelectedBoosters();
  // Gives back what the running attempt cost, once.
  void RestoreSelectedPreboosters();
  // Buys the package of `definition`; the results arrive while `popup` lives.
  void BuyPreLevelBooster(UiPackage::UiScreen& popup, const PreLevelBoosterDef& definition, Action onSuccess,
                          Action onError);
  const PreLevelBoosterDef* GetPreLevelBoosterDefByType(Type type) const;
  // The one to offer for a video; null if there is none.
  const PreLevelBoosterDef* GetRvShooterRandomBooster() const;

  // For the launcher: these add a power-up's layer to the definition, and answer with its type or Invalid.
  PieceLayerTypes ModifyPieceAndConsumePreLevelBooster(PieceDefinition& pieceDef);
  PieceLayerTypes ModifyPiece(PieceDefinition& pieceDef, Type type) {
    return ModifyDefinitionByPreLevelBoosterType(pieceDef, type);
  }

  // The popup opens from this level on.
  int PopUpUnlockLevel = 0;

 private:
  Type GetRandomType() const;
  void AddBoosterAndUpdateSelected(Type type);
  static PieceLayerTypes ModifyDefinitionByPreLevelBoosterType(PieceDefinition& pieceDef, Type type);

  std::map<Type, int> _selectedBoosters;
  std::vector<Type> _paidForNextAttempt;
  std::vector<Type> _paidForRunningAttempt;
  Subscription _levelStarted;
};
