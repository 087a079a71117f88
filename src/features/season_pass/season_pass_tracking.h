#pragma once

#include <string>

// Switched off: the season pass's analytics events; each call sends nothing.
// Reports what the player does with the season pass.
class SeasonPassTracking {
 public:
  void TrackSeasonMilestoneClaimed(int /*milestoneId*/, bool /*free*/) {}
  void TrackSeasonSafeClaimed(int /*coins*/, bool /*free*/) {}
  void TrackRewardLeftoversClaimed(int /*milestoneId*/) {}
  void TrackSeasonPurchased(const std::string& /*productName*/) {}
};
