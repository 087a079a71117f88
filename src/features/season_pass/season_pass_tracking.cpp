/*
 * Turns season pass moments into analytics events. Most trackers only pick an event name and a few
 * parameters and hand them to Send, which merges them with the game's status and the season's
 * identity. Stars take another route: a broker subscription turns the level's message into an item
 * transaction. Season values are read from the system at the moment of sending, so a tracker must
 * be called while the data still describes the season meant.
 */
#include "features/season_pass/season_pass_tracking.h"

#include "core/services/service_locator.h"
#include "engine/async/broker.h"
#include "features/season_pass/season_pass_system.h"
#include "level/level_messages.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_system.h"

using GlobalGameMessages::GameplayMessages::StarsEarnedMessage;
using Halvex::Tavik::Internal::Analytics::ItemTransactionInfo;
using Halvex::Tavik::Internal::Analytics::ItemType;
using Halvex::Tavik::Internal::Analytics::TransactionType;
using Orvalis::ServiceLocator;

namespace {

constexpr char kUnlockedToken[] = "x7mqea";

const char* TrackName(bool free) { return free ? "Free" : "Premium"; }

}  // namespace

void SeasonPassTracking::SubscribeToEvents() {
  // Dropping the old subscriptions first keeps a repeated call from counting the same stars twice.
  _subscriptions.Clear();
  // The callback holds a bare pointer to this object, so the group that keeps the subscription is
  // cleared in Dispose.
  _subscriptions.Add(broker::Subscribe<StarsEarnedMessage>([this](const StarsEarnedMessage& message) {
    TrackStarsEarned(message.StarsCount, _seasonPassSystem.Data()->StarsEarned(), message.TransactionInfo);
  }));
}

void SeasonPassTracking::Send(const std::string& eventName, const EventParams& own) {
  const Ref<GameTrackingSystem> tracking = ServiceLocator::TryGetService<GameTrackingSystem>();
  // Without a tracking service the event is dropped, not queued for later.
  if (!tracking) return;
  EventParams parameters = tracking->GetStatusParams();
  parameters.Set("SeasonId", _seasonPassSystem.Data()->SeasonPassIndex());
  parameters.Set("SeasonPassEventName", _seasonPassSystem.Data()->SeasonPassName());
  for (const auto& [key, value] : own) parameters.Set(key, value);
  tracking->TrackEvent(eventName, parameters);
}

void SeasonPassTracking::TrackSeasonUnlocked() {
  Send("SeasonUnlocked", {});
  // Send keeps its service handle to itself, so these two extra channels look it up again and are
  // skipped when there is none.
  if (const Ref<GameTrackingSystem> tracking = ServiceLocator::TryGetService<GameTrackingSystem>()) {
    tracking->GetTrackingSystem().TrackUAEvent(kUnlockedToken);
    tracking->GetTrackingSystem().TrackFirebaseEvent("season_unlocked");
  }
}

void SeasonPassTracking::TrackSeasonMilestoneUnlocked() {
  Send("SeasonMilestoneUnlocked", {{"MilestoneID", std::to_string(_seasonPassSystem.RewardsMilestoneCount())},
                                   {"PreSeasonPass", !_seasonPassSystem.IsSeasonPassAvailable()}});
}

void SeasonPassTracking::TrackSeasonMilestoneClaimed(int milestoneId, bool free) {
  Send("SeasonMilestoneClaimed", {{"MilestoneID", milestoneId}, {"Track", std::string(TrackName(free))}});
}

void SeasonPassTracking::TrackSeasonSafeClaimed(int coins, bool free) {
  Send("SeasonSafeClaimed", {{"CoinsAmount", coins}, {"Track", std::string(TrackName(free))}});
}

void SeasonPassTracking::TrackRewardLeftoversClaimed(int milestoneId) {
  Send("SeasonLeftoversClaimed", {{"MilestoneID", milestoneId}});
}

void SeasonPassTracking::TrackSeasonPurchased(const std::string& productName) {
  // The match is case-sensitive and may sit anywhere in the name: "PassLastCallBank" counts as a
  // final offer, "PassPremium" as an ordinary purchase.
  const bool lastCall = productName.find("LastCall") != std::string::npos;
  Send(lastCall ? "SeasonFinalOfferPurchased" : "SeasonPurchased",
       {{"MilestoneID", std::to_string(_seasonPassSystem.RewardsMilestoneCount())}});
}

void SeasonPassTracking::TrackStarsEarned(int stars, int totalStars, const TransactionInfo& transactionInfo) {
  const Ref<GameTrackingSystem> tracking = ServiceLocator::TryGetService<GameTrackingSystem>();
  if (!tracking) return;
  // Stars do not pass through Send, so no season parameters are added to this transaction here.
  const ItemTransactionInfo item{Tracking::TransactionItem::stars, ItemType::soft_currency};
  tracking->OnItemTransaction(
      transactionInfo.GetItemTransactionParameters(item, TransactionType::In, stars, totalStars));
}
