#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "core/persistence/server_copies_data.h"
#include "engine/async/reactive.h"
#include "online/backend/sync/synced_season_pass.h"

// The season pass's save record. When a season starts, advances or ends is for the service to decide.
class SeasonPassData : public JsonComposedPersistentData, public SyncedSeasonPass {
 public:
  // By tier; missing until a season has started.
  using Claims = std::optional<std::vector<bool>>;
  // How many stars beyond a full bar carry over into the next.
  static constexpr int kCarriedStars = 5;

  SeasonPassData() : JsonComposedPersistentData("season_pass_data") { AddData(_serverCopies); }
  void Fields(Archive& archive) override;
  ServerCopiesData& ServerCopies() override { return _serverCopies; }
  JsonComposedPersistentData& SyncedRecord() override { return *this; }
  SeasonPassState SyncedState() const override;
  void TakeSyncedState(SeasonPassState state) override;

  // Which season.
  int SeasonPassIndex() const { return _seasonPassIndex; }
  const std::string& SeasonPassName() const { return _seasonPassName; }
  const std::vector<std::string>& SeasonPassCompletedName() const { return _seasonPassCompletedName; }
  int SeasonPassCompletedCount() const { return int(_seasonPassCompletedName.size()); }
  const std::string& LastGraphicStyle() const { return _lastGraphicStyle; }
  void SetSeasonPassIndex(int seasonPassIndex, std::string seasonPassName);
  void OnSeasonPassStart(int daysActive, int nextDayToShowNotification, int rewardsCount);
  void OnSeasonPassEnd(const std::string& seasonPassName, const std::string& graphicStyle);
  // Keeps which seasons were played, and whether an end is pending.
  void ResetSeason();

  // Its end. A season without one counts as expired.
  int64_t ExpiryTimeStampSecs() const { return _expiryTimeStampSecs; }
  void SetExpiracyTime(int64_t newTime) { Store(_expiryTimeStampSecs, newTime); }
  bool Expired() const { return GetRemainingTime() == 0; }
  int GetRemainingTime() const;
  // Chosen and not yet welcomed, so that a restart before the welcome still welcomes it.
  bool SeasonAwaitsWelcome() const { return _seasonAwaitsWelcome; }
  void SetSeasonAwaitsWelcome() { Store(_seasonAwaitsWelcome, true); }
  bool GiveRewardAfterSeasonEnds() const { return _needsToGiveRewardAfterSeasonEnds; }
  void OnRewardsGiven() { Store(_needsToGiveRewardAfterSeasonEnds, false); }
  // The running season's bank has paid out; its end, cut short and run again, pays it no more.
  bool BankPaid() const { return _bankPaid; }
  void OnBankPaid() { Store(_bankPaid, true); }
  // In whole days left; -1 if no reminder is due.
  int NextDayToShowGameNotification() const { return _nextDayToShowGameNotification; }
  void SeNextDayToShowGameNotification(int day) { Store(_nextDayToShowGameNotification, day); }

  // The chain of milestone notifications: the range minimum of the next one, -1 once it is done.
  int NextLocalNotificationToBeSent() const { return _nextLocalNotificationToBeSent; }
  void SetNextLocalNotificationToBeSent(int next) { Store(_nextLocalNotificationToBeSent, next); }
  bool FirstNotificationSent() const { return _firstNotificationSent; }
  void SetFirstNotificationSent() { Store(_firstNotificationSent, true); }
  // On the local game clock.
  int64_t LastTimeWentBackground() const { return _lastTimeLostFocus; }
  void SetLastTimeWentBackground(int64_t time) { Store(_lastTimeLostFocus, time); }

  // Stars count as earned when a level is won, and reach the bar once the player is home.
  int StarsEarned() const { return _starsEarned.Value(); }
  const Property<int>& StarsEarnedReactive() const override { return _starsEarned; }
  int SpecialProgressBar() const { return _specialProgressBar; }
  int StarsToNextReward() const { return _starsToNextReward; }
  int MaxStarsCapacity() const { return _starsToNextReward + kCarriedStars; }
  void AddStar(int count, bool bankUnlocked);
  void SetStars(int stars);
  void SetSpecialProgressBar(int stars) { Store(_specialProgressBar, stars); }
  void SetStarsNextReward(int stars) { Store(_starsToNextReward, stars); }

  // The highest tier reached; before the first season, the number of bars filled.
  int RewardsMilestoneCount() const { return _rewardsMilestoneCount.Value(); }
  const Property<int>& RewardsMilestoneCountReactive() const { return _rewardsMilestoneCount; }
  // Takes the stars that completed the bar.
  void AddRewardMilestone(int starsToNextReward);
  void SetRewardMilestone(int milestoneValue);
  // A `rewardsCount` other than the stored one is another season's, whose claims are dropped.
  void ClaimMilestoneReward(int milestoneId, bool premium, int rewardsCount);
  bool IsClaimedMilestoneReward(int milestoneId, bool premium) const;
  // Of the tiers reached, on the tracks that the player owns.
  bool AllRewardsHasBeenClaimed() const;
  void ClearMilestoneRewards();
  const Claims& FreeMilestoneRewards() const { return _freeMilestoneRewards; }
  const Claims& PremiumMilestoneRewards() const { return _premiumMilestoneRewards; }
  // Takes both tracks' claims as they are, as from another device.
  void SetMilestoneRewards(std::vector<bool> free, std::vector<bool> premium);

  // Bought unlocks the premium track; claimed turns on its lasting perks.
  const Property<bool>& PremiumBoughtReactive() const { return _premiumBought; }
  const Property<bool>& PremiumClaimedReactive() const { return _premiumClaimed; }
  bool PremiumBought() const { return _premiumBought.Value(); }
  bool PremiumClaimed() const { return _premiumClaimed.Value(); }
  void OnPurchaseSeasonPassPremium() { Store(_premiumBought, true); }
  void OnClaimedSeasonPassPremium() { Store(_premiumClaimed, true); }
  void SetPremiumPass(bool bought, bool claimed);

 private:
  void InternalReset() override;
  void StartClaims(int rewardsCount);

  bool _needsToGiveRewardAfterSeasonEnds = true;
  bool _seasonAwaitsWelcome = false;
  // Missing from files that predate it, which were written before any bank paid in the running season.
  bool _bankPaid = false;
  int _seasonPassIndex = 0;
  std::string _seasonPassName;
  std::vector<std::string> _seasonPassCompletedName;
  std::string _lastGraphicStyle;
  int _nextDayToShowGameNotification = -1;
  int _nextLocalNotificationToBeSent = 0;
  bool _firstNotificationSent = false;
  int64_t _expiryTimeStampSecs = -1;
  int64_t _lastTimeLostFocus = -1;
  int _specialProgressBar = 0;
  int _starsToNextReward = 0;
  Claims _freeMilestoneRewards;
  Claims _premiumMilestoneRewards;
  Property<bool> _premiumBought;
  Property<bool> _premiumClaimed;
  Property<int> _rewardsMilestoneCount;
  Property<int> _starsEarned;
  ServerCopiesData _serverCopies;
};

inline constexpr int kSeasonDaySeconds = 86400;
