#pragma once

#include <string>

#include "core/utils/date_time.h"
#include "engine/base/subscription.h"
#include "online/ads/ad_types.h"

class GameTrackingSystem;

namespace Orvalis {
class TrackingSystem;
}

namespace _Game::Src::Tracker {

namespace FirebaseEventId {
inline constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* TenGamesCompleted = "ten_games_completed";
inline constexpr const char* InAppPurchased = "ua_in_app";
inline constexpr const char* PreLevelBoosterSelected = "pre_level_booster_selected";
inline constexpr const char* SeasonUnlocked = "season_unlocked";
inline constexpr const char* GoldenTicketGranted = "golden_ticket_granted";
}  // namespace FirebaseEventId

namespace FirebaseParamId {
inline constexpr const char* ParamCount = "count";
inline constexpr const char* ParamPackageID = "package_id";
}  // namespace FirebaseParamId

}  // namespace _Game::Src::Tracker

// Turns a few milestones into attribution events, which go by the tokens that the service gave them.
class UaTracker {
 public:
  explicit UaTracker(Orvalis::TrackingSystem& tracking) : _tracking(tracking) {}

  void TrackUaRvWatched(RvType rvType);
  void TrackUaLevelWon(int levelNumber);
  void TrackUaTutorial();
  void TrackUaMatchesPlayed();
  void TrackLivesRefill();
  void TrackEgps();
  void TrackPreLevelBoosterSelected();

 private:
  // Empty when there is no such event.
  static std::string GetUaRvIdByType(RvType rvType);
  static std::string GetLevelWonId(int levelNumber);

  Orvalis::TrackingSystem& _tracking;
};

// Reports spending and purchases to the app-analytics hook.
class FirebaseTracker {
 public:
  explicit FirebaseTracker(Orvalis::TrackingSystem& tracking) : _tracking(tracking) {}

  void TrackVirtualCurrencySpend(int amount);
  void TrackInAppPurchase(const std::string& packageID);
  void Track10GamesCompleted();

 private:
  Orvalis::TrackingSystem& _tracking;
};

// Times every move and every room while the player is on level 1. Times are in milliseconds.
class FirstLevelTracker {
 public:
  explicit FirstLevelTracker(GameTrackingSystem& trackingSystem);

  int GetCurrentLevelTime() const;
  int GetCurrentRoomTime() const;
  void ResetRoomTime() { _previousRoomInLevelTimestamp = DateTime::UtcNow(); }

 private:
  void OnMoveSpent(int totalMoves);

  GameTrackingSystem& _trackingSystem;
  DateTime _firstMoveInLevelTimestamp = DateTime::UtcNow();
  DateTime _previousMoveInLevelTimestamp = _firstMoveInLevelTimestamp;
  DateTime _previousRoomInLevelTimestamp = _firstMoveInLevelTimestamp;
  Subscription _moves;
};
