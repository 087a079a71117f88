#pragma once

#include <string>

#include "core/services/system.h"
#include "engine/async/reactive.h"

// Switched off: there are no seasons, and the service is not listed.
// The service that owns the season pass.
class SeasonPassSystem : public AssetSystem {
 public:
  // Null while there is no saved state.
  const Property<bool>* PremiumClaimed() const { return nullptr; }
  int SeasonPassMaxLives() const { return 0; }
  bool IsHackToGetMoreStarsEnabled() const { return false; }
  std::string SeasonPassGraphicStyle(bool /*fromUi*/) const { return "Normal"; }
};
