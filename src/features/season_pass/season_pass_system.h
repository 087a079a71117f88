#pragma once

#include <string>

#include "core/services/system.h"
#include "engine/async/reactive.h"

class JsonComposedPersistentData;

// Switched off: there are no seasons.
// The service that owns the season pass.
class SeasonPassSystem : public AssetSystem {
 public:
  // Null while there is no save record.
  JsonComposedPersistentData* Data() const { return nullptr; }
  // Null while there is no saved state.
  const Property<bool>* PremiumClaimed() const { return nullptr; }
  void OnPurchaseSeasonPassPremium() {}
  void OnClaimedSeasonPassPremium() {}
  int SeasonPassMaxLives() const { return 0; }
  bool IsHackToGetMoreStarsEnabled() const { return false; }
  bool IsDoubleStarRVEnabled() const { return false; }
  bool DoubleStarsRVForced() const { return false; }
  int SpecialProgressBar() const { return 0; }
  int StarsToFinishCurrentBar() const { return 9999; }
  bool HasGraphicStyle() const { return false; }
  std::string SeasonPassGraphicStyle(bool /*fromUi*/) const { return "Normal"; }
};
