/*
 * Picks the few milestones that go to the attribution and Firebase hooks, and times the player's
 * moves on level 1. UaTracker maps a milestone to a token, and amounts are read from the tracking
 * data, which the caller must have updated first. FirstLevelTracker listens for moves itself and
 * reports them through GameTrackingSystem, which in turn asks it for room and level times.
 */
#include "online/tracking/side_trackers.h"

#include "core/player/player_data.h"
#include "engine/async/broker.h"
#include "level/level_messages.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"
#include "online/tracking/tracking_system.h"

using namespace _Game::Src::Tracker;

namespace {

constexpr const char* kRvWatchedToken = "r7k2vw";
constexpr const char* kLevelWonTokens[] = {"l1w4n8", "l2w9c3", "l3w6h5"};
constexpr const char* kTutorialToken = "t5u8r1";
constexpr const char* kMatchPlayedToken = "m3p7d2";
constexpr const char* kLivesRefillToken = "v9f4l6";
constexpr const char* kEgpToken = "e2g5p8";
constexpr const char* kPreLevelBoosterToken = "b6s1q4";

int MillisecondsSince(DateTime start) {
  // The difference is in seconds, so 1.5 becomes 1500.
  const double milliseconds = (DateTime::UtcNow() - start).count() * 1000;
  // Capped at the largest int, about 24.8 days in milliseconds, because converting a larger double
  // to int is undefined.
  return int(std::min<double>(milliseconds, std::numeric_limits<int>::max()));
}

}  // namespace

// Ads for a life and for the EGP share one token; other types give an empty text, and nothing is
// sent for them.
std::string UaTracker::GetUaRvIdByType(RvType rvType) {
  return rvType == RvType::GetLive || rvType == RvType::GetEGP ? kRvWatchedToken : "";
}

std::string UaTracker::GetLevelWonId(int levelNumber) {
  // Level 3 takes index 2, while levels 0 and 4 give an empty text. The bound follows the array,
  // so a further token extends the range.
  return levelNumber >= 1 && levelNumber <= std::ssize(kLevelWonTokens) ? kLevelWonTokens[levelNumber - 1]
                                                                        : "";
}

void UaTracker::TrackUaRvWatched(RvType rvType) {
  const std::string token = GetUaRvIdByType(rvType);
  if (token.empty()) return;
  // The total is asked for this type alone, so the shared token carries a separate count for each
  // of the two types.
  _tracking.TrackUAEvent(
      token, {{"amount", _tracking.GetTrackingData().StatusData().GEtTotalRvWatchedByType(rvType)}});
}

void UaTracker::TrackUaLevelWon(int levelNumber) {
  const std::string token = GetLevelWonId(levelNumber);
  if (!token.empty()) _tracking.TrackUAEvent(token);
}

void UaTracker::TrackUaTutorial() { _tracking.TrackUAEvent(kTutorialToken); }
void UaTracker::TrackPreLevelBoosterSelected() { _tracking.TrackUAEvent(kPreLevelBoosterToken); }

void UaTracker::TrackUaMatchesPlayed() {
  _tracking.TrackUAEvent(kMatchPlayedToken,
                         {{"amount", _tracking.GetTrackingData().GetUserData().TotalAttempts()}});
}

void UaTracker::TrackLivesRefill() {
  _tracking.TrackUAEvent(kLivesRefillToken,
                         {{"amount", _tracking.GetTrackingData().StatusData().TotalLivesRefill()}});
}

void UaTracker::TrackEgps() {
  _tracking.TrackUAEvent(kEgpToken, {{"amount", _tracking.GetTrackingData().StatusData().EgpsPurchased()}});
}

void FirebaseTracker::TrackVirtualCurrencySpend(int amount) {
  _tracking.TrackFirebaseEvent(FirebaseEventId::SpendVirtualCurrency,
                               {{FirebaseParamId::ParamCount, amount}});
}

void FirebaseTracker::TrackInAppPurchase(const std::string& packageID) {
  _tracking.TrackFirebaseEvent(FirebaseEventId::InAppPurchased,
                               {{FirebaseParamId::ParamPackageID, packageID}});
}

void FirebaseTracker::Track10GamesCompleted() {
  _tracking.TrackFirebaseEvent(FirebaseEventId::TenGamesCompleted);
}

FirstLevelTracker::FirstLevelTracker(GameTrackingSystem& trackingSystem) : _trackingSystem(trackingSystem) {
  using GlobalGameMessages::GameplayMessages::MoveSpentInGameplay;
  // Keeping the subscription in _moves ties the handler, which captures this, to the tracker's
  // lifetime.
  _moves = broker::Subscribe<MoveSpentInGameplay>(
      [this](const MoveSpentInGameplay& move) { OnMoveSpent(move.totalMovesSpent); });
}

int FirstLevelTracker::GetCurrentLevelTime() const { return MillisecondsSince(_firstMoveInLevelTimestamp); }
int FirstLevelTracker::GetCurrentRoomTime() const { return MillisecondsSince(_previousRoomInLevelTimestamp); }

void FirstLevelTracker::OnMoveSpent(int totalMoves) {
  // The tracker can outlive level 1, so moves on later levels are ignored here.
  if (PlayerData::Current().GetPlayerProgressionData().CurrentLevel() != 1) return;
  const DateTime now = DateTime::UtcNow();
  // The first move restarts all three clocks, so a replay of the level is not timed from the
  // earlier try.
  if (totalMoves == 1) {
    _firstMoveInLevelTimestamp = now;
    _previousMoveInLevelTimestamp = now;
    _previousRoomInLevelTimestamp = now;
  }
  _trackingSystem.TrackMoveSpendOnFirstLevel(totalMoves, MillisecondsSince(_previousMoveInLevelTimestamp),
                                             GetCurrentLevelTime());
  // Set after the report, which needs the old value. Moves at 0, 4 and 9 s report move times of
  // about 0, 4000 and 5000 and totals of about 0, 4000 and 9000.
  _previousMoveInLevelTimestamp = now;
}
