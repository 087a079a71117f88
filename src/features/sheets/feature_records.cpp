/*
 * Ties the members of the season pass, quest, duel, daily bonus, weekly race and resting bonus
 * records to the keys their data uses. A record's Fields hands each member by reference to the
 * archive under a text key, and does no checking or converting of its own. Larger records link to
 * smaller ones through const pointers, so a season leads to its tiers and a tier to its rewards. A
 * list at the end pairs each class with a sheet name, and a global object passes that list on
 * while the program starts.
 */
#include "features/sheets/feature_records.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

// The text keys are separate from the member names: a member can be renamed freely, but a changed
// key no longer matches data written under the old one.
void RCM_SeasonPassReward::Fields(Archive& archive) {
  archive("type", type);
  archive("amount", amount);
  // Both bounds default to 0, which fails the range condition, so a reward without bounds keeps
  // its fixed amount.
  archive("rangeMin", rangeMin);
  archive("rangeMax", rangeMax);
  archive("specialId", specialId);
}

void RCM_SeasonPassRewards::Fields(Archive& archive) {
  archive("freeRewards", freeRewards);
  archive("premiumRewards", premiumRewards);
  archive("starsThreshold", starsThreshold);
  archive("freeChestType", freeChestType);
  archive("premiumChestType", premiumChestType);
  archive("showUnlockRv", showUnlockRv);
}

// A milestone has a single reward list and one chest type, with no premium side, and its star key
// is starsNeeded where a tier's is starsThreshold.
void RCM_DisabledSeasonPassRewards::Fields(Archive& archive) {
  archive("rewards", rewards);
  archive("starsNeeded", starsNeeded);
  archive("freeChestType", freeChestType);
}

void RCM_SeasonPass::Fields(Archive& archive) {
  archive("eventName", eventName);
  archive("daysActive", daysActive);
  // The dates are passed on as plain text; their format and order are not checked here.
  archive("timePeriodStart", timePeriodStart);
  archive("timePeriodEnd", timePeriodEnd);
  archive("graphicStyle", graphicStyle);
  archive("showUnlockRVPercentage", showUnlockRVPercentage);
  archive("rewards", rewards);
}

// Both season lists hold pointers, so one season record can stand in each without being copied.
// The three product links are null until the data fills them.
void RCM_SeasonPassConfig::Fields(Archive& archive) {
  archive("isAvailable", isAvailable);
  archive("updateCityGraphics", updateCityGraphics);
  archive("preseasonPassRewards", preseasonPassRewards);
  archive("seasonPassLoopList", seasonPassLoopList);
  archive("seasonPassList", seasonPassList);
  archive("product", product);
  archive("lastCallBankProduct", lastCallBankProduct);
  archive("lastCallNoBankProduct", lastCallNoBankProduct);
  archive("gracePeriodEndLevel", gracePeriodEndLevel);
  archive("safeFreeMinCoins", safeFreeMinCoins);
  archive("safePremiumMinCoins", safePremiumMinCoins);
  archive("safeFreeCoinsPerStar", safeFreeCoinsPerStar);
  archive("safePremiumCoinsPerStar", safePremiumCoinsPerStar);
  archive("maxLives", maxLives);
  archive("egpExtraMoves", egpExtraMoves);
  archive("nextSeasonPassStars", nextSeasonPassStars);
  archive("claimFreeLeftovers", claimFreeLeftovers);
  archive("claimPremiumLeftovers", claimPremiumLeftovers);
  archive("showLastCallAfterXMilestone", showLastCallAfterXMilestone);
  archive("milestoneActivateHackScore", milestoneActivateHackScore);
  archive("milestoneActivateDoubleStarsRV", milestoneActivateDoubleStarsRV);
  archive("gameNotificationDaysLeft", gameNotificationDaysLeft);
}

void RCM_SeasonPassLocalNotifications::Fields(Archive& archive) {
  archive("type", type);
  archive("time", time);
  archive("milestoneRangeMin", milestoneRangeMin);
  archive("milestoneRangeMax", milestoneRangeMax);
}

void RCM_ChallengeDef::Fields(Archive& archive) {
  archive("type", type);
  archive("goal", goal);
  // The two parameter lists let one record class serve challenges that need different numbers or
  // names.
  archive("extraParamInt", extraParamInt);
  archive("extraParamString", extraParamString);
  archive("iconName", iconName);
  archive("localizationKey", localizationKey);
}

void RCM_Challenges::Fields(Archive& archive) { archive("challenges", challenges); }

void RCM_QuestsInfo::Fields(Archive& archive) {
  archive("challengeType", challengeType);
  archive("reward", reward);
  archive("showOrder", showOrder);
  // A fraction, so 0.5 means half of the goal; nothing here clamps it to its range.
  archive("notificationThreshold", notificationThreshold);
  archive("iconName", iconName);
  archive("petsIconName", petsIconName);
}

void RCM_QuestsFinalReward::Fields(Archive& archive) { archive("reward", reward); }

void RCM_Quests::Fields(Archive& archive) {
  archive("quests", quests);
  archive("finalReward", finalReward);
  // The key must keep exactly this spelling to match the data.
  archive("expiracyTime", expiracyTime);
}

void RCM_QuestsLocalNotifications::Fields(Archive& archive) {
  archive("type", type);
  archive("time", time);
}

void RCM_DuelsRewards::Fields(Archive& archive) {
  archive("reward", reward);
  archive("rewardIncrease", rewardIncrease);
}

void RCM_DuelsEvents::Fields(Archive& archive) {
  // Despite their names, challengeType and rewardType are links to whole records, an
  // RCM_ChallengeDef and an RCM_DuelsRewards, whereas type in other records is a string.
  archive("challengeType", challengeType);
  archive("challengeGoalIncrease", challengeGoalIncrease);
  archive("rewardType", rewardType);
  archive("playerStartTurn", playerStartTurn);
}

void RCM_Duels::Fields(Archive& archive) {
  archive("events", events);
  archive("turnDuration", turnDuration);
  archive("bonusTimeDuration", bonusTimeDuration);
  archive("eventInBetweenTime", eventInBetweenTime);
}

void RCM_DuelsDifficulty::Fields(Archive& archive) {
  archive("winStreak", winStreak);
  // Minimum and maximum are read independently, so a pair in the wrong order passes through here
  // unchanged.
  archive("winTurnsMin", winTurnsMin);
  archive("winTurnsMax", winTurnsMax);
  archive("responseTimeMin", responseTimeMin);
  archive("responseTimeMax", responseTimeMax);
}

void RCM_DuelsLocalNotifications::Fields(Archive& archive) {
  archive("type", type);
  archive("time", time);
}

void RCM_DailyBonus::Fields(Archive& archive) {
  archive("notificationLocalTimeHoursMin", notificationLocalTimeHoursMin);
  archive("notificationLocalTimeHoursMax", notificationLocalTimeHoursMax);
  archive("rewardsFirst", rewardsFirst);
  archive("rewardsSecond", rewardsSecond);
  archive("rewardsThird", rewardsThird);
  archive("forceOpenScreenOnGameStart", forceOpenScreenOnGameStart);
}

void RCM_WeeklyRace::Fields(Archive& archive) {
  archive("participantsCount", participantsCount);
  archive("eventStartDelay", eventStartDelay);
}

void RCM_RestingBonus::Fields(Archive& archive) {
  archive("timeCountDelay", timeCountDelay);
  // The lower-case f belongs to the key as well as to the member.
  archive("timeforMove", timeforMove);
  archive("maxMoves", maxMoves);
}

namespace {

// The classes of this folder's sheets, known to the loader before any sheet is read.
void ListClasses(RecordTypes<IConfigModel>& classes) {
  // Each name is the class name without its RCM_ prefix. A new record class needs its own Fields
  // and an entry here.
  classes.Add<RCM_SeasonPassReward>("SeasonPassReward")
      .Add<RCM_SeasonPassRewards>("SeasonPassRewards")
      .Add<RCM_DisabledSeasonPassRewards>("DisabledSeasonPassRewards")
      .Add<RCM_SeasonPass>("SeasonPass")
      .Add<RCM_SeasonPassConfig>("SeasonPassConfig")
      .Add<RCM_SeasonPassLocalNotifications>("SeasonPassLocalNotifications")
      .Add<RCM_ChallengeDef>("ChallengeDef")
      .Add<RCM_Challenges>("Challenges")
      .Add<RCM_QuestsInfo>("QuestsInfo")
      .Add<RCM_QuestsFinalReward>("QuestsFinalReward")
      .Add<RCM_Quests>("Quests")
      .Add<RCM_QuestsLocalNotifications>("QuestsLocalNotifications")
      .Add<RCM_DuelsRewards>("DuelsRewards")
      .Add<RCM_DuelsEvents>("DuelsEvents")
      .Add<RCM_Duels>("Duels")
      .Add<RCM_DuelsDifficulty>("DuelsDifficulty")
      .Add<RCM_DuelsLocalNotifications>("DuelsLocalNotifications")
      .Add<RCM_DailyBonus>("DailyBonus")
      .Add<RCM_WeeklyRace>("WeeklyRace")
      .Add<RCM_RestingBonus>("RestingBonus");
}

// Nothing refers to this object; constructing it is what hands the list over. That happens during
// static initialisation, whose order across source files is not fixed, so ListClasses should not
// depend on another file's globals.
const SheetRecordClasses kListed(ListClasses);

}  // namespace

}  // namespace Halvex::Data::Remote::Config::Model
