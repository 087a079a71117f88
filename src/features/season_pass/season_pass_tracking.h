#pragma once

#include <string>

#include "core/transactions/event_params.h"
#include "engine/async/event.h"

class SeasonPassSystem;
struct TransactionInfo;

// Reports what the player does with the season pass. Every event names the season by its place and its name.
class SeasonPassTracking {
 public:
  explicit SeasonPassTracking(SeasonPassSystem& seasonPassSystem) : _seasonPassSystem(seasonPassSystem) {}

  // Follows the stars of won levels. It subscribes before the service adds them, so the balance it sends is
  // the stars before the message's.
  void SubscribeToEvents();
  void Dispose() { _subscriptions.Clear(); }

  void TrackSeasonUnlocked();
  void TrackSeasonMilestoneUnlocked();
  void TrackSeasonMilestoneClaimed(int milestoneId, bool free);
  void TrackSeasonSafeClaimed(int coins, bool free);
  void TrackRewardLeftoversClaimed(int milestoneId);
  void TrackSeasonPurchased(const std::string& productName);
  void TrackStarsEarned(int stars, int totalStars, const TransactionInfo& transactionInfo);

 private:
  void Send(const std::string& eventName, const EventParams& own);

  SeasonPassSystem& _seasonPassSystem;  // Owns this.
  SubscriptionGroup _subscriptions;
};
