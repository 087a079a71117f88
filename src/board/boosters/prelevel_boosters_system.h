#pragma once

#include "core/services/system.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "pieces/model/piece_definition.h"

// The service that knows which boosters the player takes into the next level.
// Switched off: none is ever selected.
class PrelevelBoostersSystem : public AssetSystem {
 public:
  const std::vector<PreLevelBoosterDef>& PreLevelBoosterDefs() const {
    return PreLevelBoosterSettings::Instance().PreLevelBoosters();
  }
  bool AreSelectedBoosters() const { return false; }
  bool IsSelected(PreLevelBoosterDef::PreLevelBoosterType) const { return false; }
  void ActivatePreLevelBooster(PreLevelBoosterDef::PreLevelBoosterType, int /*amount*/) {}
  void RestoreSelectedPreboosters() {}
  // The one to offer for a video; null if there is none.
  const PreLevelBoosterDef* GetRvShooterRandomBooster() const { return nullptr; }

  // For the launcher: these add a power-up's layer to the definition, and answer with its type or Invalid.
  PieceLayerTypes ModifyPieceAndConsumePreLevelBooster(PieceDefinition&) { return PieceLayerTypes::Invalid; }
  PieceLayerTypes ModifyPiece(PieceDefinition&, PreLevelBoosterDef::PreLevelBoosterType) {
    return PieceLayerTypes::Invalid;
  }
};
