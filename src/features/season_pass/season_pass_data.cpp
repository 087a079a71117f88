/*
 * Keeps the saved progress of the season pass: which season runs and when it ends, the stars and
 * tiers reached, and the slots claimed on each track. The service changes it through the methods
 * here, and the backend sync exchanges it as one SeasonPassState. Claims are indexed by tier and
 * may be missing, empty or sized for another season, so readers check the length and
 * ClaimMilestoneReward starts both lists afresh when they do not fit. Stars are capped at a full
 * bar plus a small carry unless the bank is unlocked.
 */
#include "features/season_pass/season_pass_data.h"

#include <algorithm>
#include <limits>

#include "core/player/player_limits.h"
#include "core/utils/game_time.h"
#include "engine/data/archive.h"

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// The last tier counts too: with lastTier 3, tiers 0 to 3 are checked. Missing claims, or a list
// that ends sooner, hold nothing unclaimed.
bool AllClaimedUpTo(const SeasonPassData::Claims& claims, int lastTier) {
  for (int tier = 0; claims && tier <= lastTier && tier < std::ssize(*claims); ++tier) {
    if (!(*claims)[tier]) return false;
  }
  return true;
}

}  // namespace

// The same list serves reading and writing. The strings are the keys in saved files, so a renamed
// key would no longer find its old value.
void SeasonPassData::Fields(Archive& archive) {
  archive("_needsToGiveRewardAfterSeasonEnds", _needsToGiveRewardAfterSeasonEnds);
  archive("_seasonPassIndex", _seasonPassIndex);
  archive("_seasonPassName", _seasonPassName);
  archive("_seasonPassCompletedName", _seasonPassCompletedName);
  archive("_lastGraphicStyle", _lastGraphicStyle);
  archive("_nextDayToShowGameNotification", _nextDayToShowGameNotification);
  archive("_nextLocalNotificationToBeSent", _nextLocalNotificationToBeSent);
  archive("_firstNotificationSent", _firstNotificationSent);
  archive("_expiryTimeStampSecs", _expiryTimeStampSecs);
  archive("_lastTimeLostFocus", _lastTimeLostFocus);
  archive("_specialProgressBar", _specialProgressBar);
  archive("_starsToNextReward", _starsToNextReward);
  archive("_freeMilestoneRewards", _freeMilestoneRewards);
  archive("_premiumMilestoneRewards", _premiumMilestoneRewards);
  archive("_premiumBought", _premiumBought);
  archive("_premiumClaimed", _premiumClaimed);
  archive("_rewardsMilestoneCount", _rewardsMilestoneCount);
  archive("_starsEarned", _starsEarned);
  archive("_seasonAwaitsWelcome", _seasonAwaitsWelcome);
  archive("_bankPaid", _bankPaid);
  archive("_serverCopies", _serverCopies);
  // Only values that were read need bounding: claims lists are cut and the tier count is brought
  // into range, since loops and indexes run on them.
  if (!archive.IsReading()) return;
  for (Claims* claims : {&_freeMilestoneRewards, &_premiumMilestoneRewards}) {
    if (*claims)
      player_limits::Cut(**claims, player_limits::kMaxSeasonMilestones, "The season pass's claims");
  }
  _rewardsMilestoneCount.SetValue(
      player_limits::Bounded(_rewardsMilestoneCount.Value(), 0, int(player_limits::kMaxSeasonMilestones)));
}

// A missing claims list goes out as an empty one. Taken back, it fits no season that has tiers, so
// the first claim starts fresh lists.
SeasonPassState SeasonPassData::SyncedState() const {
  return {
      .StarsEarned = StarsEarned(),
      .SpecialProgressBar = SpecialProgressBar(),
      .RewardsMilestoneCount = RewardsMilestoneCount(),
      .SeasonPassIndex = SeasonPassIndex(),
      .SeasonPassName = SeasonPassName(),
      .SeasonPassCompletedCount = SeasonPassCompletedCount(),
      .PremiumPassBought = PremiumBought(),
      .PremiumPassClaimed = PremiumClaimed(),
      .FreeRewardsClaimed = FreeMilestoneRewards().value_or(std::vector<bool>()),
      .PremiumRewardsClaimed = PremiumMilestoneRewards().value_or(std::vector<bool>()),
      .ExpiryTimeStampSecs = ExpiryTimeStampSecs(),
  };
}

// The seasons completed stay this device's own.
void SeasonPassData::TakeSyncedState(SeasonPassState state) {
  SetSeasonPassIndex(state.SeasonPassIndex, std::move(state.SeasonPassName));
  // This zeroes the stars and the special bar, so it must run before the two setters at the end,
  // or their synced values would be lost.
  SetRewardMilestone(state.RewardsMilestoneCount);
  SetMilestoneRewards(std::move(state.FreeRewardsClaimed), std::move(state.PremiumRewardsClaimed));
  SetExpiracyTime(state.ExpiryTimeStampSecs);
  SetPremiumPass(state.PremiumPassBought, state.PremiumPassClaimed);
  SetStars(state.StarsEarned);
  SetSpecialProgressBar(state.SpecialProgressBar);
}

void SeasonPassData::SetSeasonPassIndex(int seasonPassIndex, std::string seasonPassName) {
  _seasonPassIndex = seasonPassIndex;
  Store(_seasonPassName, std::move(seasonPassName));
}

// The tier count and the premium flags are left alone here; ResetSeason clears them.
void SeasonPassData::OnSeasonPassStart(int daysActive, int nextDayToShowNotification, int rewardsCount) {
  _nextDayToShowGameNotification = nextDayToShowNotification;
  // The cast makes the product 64-bit. 30 days give 2,592,000 seconds, but an int would overflow
  // past 24,855 days.
  _expiryTimeStampSecs = Now() + int64_t(daysActive) * kSeasonDaySeconds;
  _starsEarned.SetValue(0);
  _specialProgressBar = 0;
  _seasonAwaitsWelcome = false;
  _bankPaid = false;
  StartClaims(rewardsCount);
  Store(_needsToGiveRewardAfterSeasonEnds, true);
}

void SeasonPassData::OnSeasonPassEnd(const std::string& seasonPassName, const std::string& graphicStyle) {
  // A season played again is listed once and leaves the last graphic style as it was, but the
  // index below moves on regardless.
  if (std::ranges::count(_seasonPassCompletedName, seasonPassName) == 0) {
    _seasonPassCompletedName.push_back(seasonPassName);
    _lastGraphicStyle = graphicStyle;
  }
  Store(_seasonPassIndex, _seasonPassIndex + 1);
}

void SeasonPassData::ResetSeason() {
  SetRewardMilestone(0);
  _starsToNextReward = 0;
  _expiryTimeStampSecs = -1;
  _lastTimeLostFocus = -1;
  _nextLocalNotificationToBeSent = 0;
  _firstNotificationSent = false;
  SetPremiumPass(false, false);
  ClearMilestoneRewards();
  SeNextDayToShowGameNotification(-1);
}

void SeasonPassData::InternalReset() {
  _seasonAwaitsWelcome = false;
  _bankPaid = false;
  ResetSeason();
  SetSeasonPassIndex(0, "");
  _needsToGiveRewardAfterSeasonEnds = false;
  _seasonPassCompletedName.clear();
  _lastGraphicStyle.clear();
}

int SeasonPassData::GetRemainingTime() const {
  // Without an end time (-1) no time is left, which is what makes Expired true before a season has
  // started.
  if (_expiryTimeStampSecs <= 0) return 0;
  // A past end gives 0, not a negative number, and a very distant one stops at the largest int.
  return int(std::clamp<int64_t>(_expiryTimeStampSecs - Now(), 0, std::numeric_limits<int>::max()));
}

// An unlocked bank takes stars past the cap. With a bar of 10 and 14 stars earned, 3 more give 17
// with the bank but 15 without it.
void SeasonPassData::AddStar(int count, bool bankUnlocked) {
  if (!bankUnlocked) return SetStars(StarsEarned() + count);
  Store(_starsEarned, StarsEarned() + count);
}

void SeasonPassData::SetStars(int stars) {
  Store(_starsEarned, std::max(std::min(stars, MaxStarsCapacity()), 0));
}

// A bar of 10 completed with 13 stars leaves 3 for the next one.
void SeasonPassData::AddRewardMilestone(int starsToNextReward) {
  _rewardsMilestoneCount.SetValue(RewardsMilestoneCount() + 1);
  SetStars(StarsEarned() - starsToNextReward);
}

void SeasonPassData::SetRewardMilestone(int milestoneValue) {
  _rewardsMilestoneCount.SetValue(milestoneValue);
  _starsEarned.SetValue(0);
  SetSpecialProgressBar(0);
}

void SeasonPassData::StartClaims(int rewardsCount) {
  _premiumMilestoneRewards.emplace(rewardsCount, false);
  _freeMilestoneRewards.emplace(rewardsCount, false);
}

// The tier must lie in 0 to rewardsCount - 1, since at() throws for others.
void SeasonPassData::ClaimMilestoneReward(int milestoneId, bool premium, int rewardsCount) {
  // Both tracks must fit: a misfit on either one restarts both.
  const auto fits = [&](const Claims& claims) { return claims && std::ssize(*claims) == rewardsCount; };
  if (!fits(_premiumMilestoneRewards) || !fits(_freeMilestoneRewards)) StartClaims(rewardsCount);
  (premium ? _premiumMilestoneRewards : _freeMilestoneRewards)->at(milestoneId) = true;
  // The flag is written inside the vector and not through Store, so the change has to be marked
  // here.
  SetDirty();
}

bool SeasonPassData::IsClaimedMilestoneReward(int milestoneId, bool premium) const {
  const Claims& claims = premium ? _premiumMilestoneRewards : _freeMilestoneRewards;
  // A negative tier turns into a huge size_t and fails the bound, so it reads as unclaimed.
  return claims && size_t(milestoneId) < claims->size() && (*claims)[milestoneId];
}

// The premium track counts only once it is bought. Without a free list there is nothing to owe.
bool SeasonPassData::AllRewardsHasBeenClaimed() const {
  if (!_freeMilestoneRewards) return true;
  return AllClaimedUpTo(_freeMilestoneRewards, RewardsMilestoneCount()) &&
         (!PremiumBought() || AllClaimedUpTo(_premiumMilestoneRewards, RewardsMilestoneCount()));
}

void SeasonPassData::SetMilestoneRewards(std::vector<bool> free, std::vector<bool> premium) {
  _freeMilestoneRewards = std::move(free);
  _premiumMilestoneRewards = std::move(premium);
  SetDirty();
}

void SeasonPassData::ClearMilestoneRewards() {
  for (Claims* claims : {&_freeMilestoneRewards, &_premiumMilestoneRewards}) {
    // The list keeps its length, and a missing one stays missing.
    if (*claims) (*claims)->assign((*claims)->size(), false);
  }
  SetDirty();
}

void SeasonPassData::SetPremiumPass(bool bought, bool claimed) {
  _premiumBought.SetValue(bought);
  Store(_premiumClaimed, claimed);
}
