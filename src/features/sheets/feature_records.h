#pragma once

#include <string>
#include <vector>

#include "core/config/config_model.h"
#include "economy/sheets/economy_records.h"

namespace Halvex::Data::Remote::Config::Model {

// One reward of the season pass.
struct RCM_SeasonPassReward : IConfigModel {
  std::string type;
  int amount = 0;
  int rangeMin = 0;  // If 0 < rangeMin < rangeMax, the amount is drawn from that range.
  int rangeMax = 0;
  std::string specialId;  // Names a special building.

  void Fields(Archive& archive) override;
};

// One tier of a season.
struct RCM_SeasonPassRewards : IConfigModel {
  std::vector<const RCM_SeasonPassReward*> freeRewards;
  std::vector<const RCM_SeasonPassReward*> premiumRewards;
  int starsThreshold = 0;
  std::string freeChestType;
  std::string premiumChestType;
  bool showUnlockRv = false;

  void Fields(Archive& archive) override;
};

// One milestone of the star bar before the season pass starts.
struct RCM_DisabledSeasonPassRewards : IConfigModel {
  std::vector<const RCM_SeasonPassReward*> rewards;
  int starsNeeded = 0;
  std::string freeChestType;

  void Fields(Archive& archive) override;
};

// One season.
struct RCM_SeasonPass : IConfigModel {
  std::string eventName;
  int daysActive = 0;
  std::string timePeriodStart;  // "month-day"; empty for an undated season.
  std::string timePeriodEnd;
  std::string graphicStyle;
  int showUnlockRVPercentage = 0;
  std::vector<const RCM_SeasonPassRewards*> rewards;

  void Fields(Archive& archive) override;
};

// The rules of the season pass. The "safe" is the bank paid out at a season's end.
struct RCM_SeasonPassConfig : IConfigModel {
  bool isAvailable = false;
  bool updateCityGraphics = false;
  std::vector<const RCM_DisabledSeasonPassRewards*> preseasonPassRewards;
  std::vector<const RCM_SeasonPass*> seasonPassLoopList;
  std::vector<const RCM_SeasonPass*> seasonPassList;  // All seasons, the dated ones too.
  const RCM_Product* product = nullptr;
  const RCM_Product* lastCallBankProduct = nullptr;
  const RCM_Product* lastCallNoBankProduct = nullptr;
  int gracePeriodEndLevel = 0;
  int safeFreeMinCoins = 0;
  int safePremiumMinCoins = 0;
  int safeFreeCoinsPerStar = 0;
  int safePremiumCoinsPerStar = 0;
  int maxLives = 0;
  int egpExtraMoves = 0;
  int nextSeasonPassStars = 0;
  bool claimFreeLeftovers = false;
  bool claimPremiumLeftovers = false;
  int showLastCallAfterXMilestone = 0;
  int milestoneActivateHackScore = 0;
  int milestoneActivateDoubleStarsRV = 0;
  std::vector<int> gameNotificationDaysLeft;

  void Fields(Archive& archive) override;
};

// A reminder of the season pass.
struct RCM_SeasonPassLocalNotifications : IConfigModel {
  std::string type;  // The localisation term of its text.
  int time = 0;
  int milestoneRangeMin = 0;
  int milestoneRangeMax = 0;

  void Fields(Archive& archive) override;
};

// A task that quests and duels set the player.
struct RCM_ChallengeDef : IConfigModel {
  std::string type;  // The challenge's class name without "Challenge".
  int goal = 0;
  std::vector<int> extraParamInt;
  std::vector<std::string> extraParamString;
  std::string iconName;
  std::string localizationKey;

  void Fields(Archive& archive) override;
};

// Every challenge.
struct RCM_Challenges : IConfigModel {
  std::vector<const RCM_ChallengeDef*> challenges;

  void Fields(Archive& archive) override;
};

// One quest.
struct RCM_QuestsInfo : IConfigModel {
  const RCM_ChallengeDef* challengeType = nullptr;
  const RCM_Reward* reward = nullptr;
  int showOrder = 0;
  float notificationThreshold = 0;  // Progress, from 0 to 1.
  std::string iconName;
  std::string petsIconName;

  void Fields(Archive& archive) override;
};

// The reward for completing every quest.
struct RCM_QuestsFinalReward : IConfigModel {
  std::vector<const RCM_Reward*> reward;

  void Fields(Archive& archive) override;
};

// A set of quests.
struct RCM_Quests : IConfigModel {
  std::vector<const RCM_QuestsInfo*> quests;
  const RCM_QuestsFinalReward* finalReward = nullptr;
  int expiracyTime = 0;  // Seconds from the set's start.

  void Fields(Archive& archive) override;
};

// A reminder of the quests.
struct RCM_QuestsLocalNotifications : IConfigModel {
  std::string type;  // The localisation term of its text.
  int time = 0;

  void Fields(Archive& archive) override;
};

// The prize of a duel, which grows with each further event.
struct RCM_DuelsRewards : IConfigModel {
  const RCM_Reward* reward = nullptr;
  int rewardIncrease = 0;

  void Fields(Archive& archive) override;
};

// One duel.
struct RCM_DuelsEvents : IConfigModel {
  const RCM_ChallengeDef* challengeType = nullptr;
  int challengeGoalIncrease = 0;
  const RCM_DuelsRewards* rewardType = nullptr;
  bool playerStartTurn = false;

  void Fields(Archive& archive) override;
};

// The duels in order, and their timing.
struct RCM_Duels : IConfigModel {
  std::vector<const RCM_DuelsEvents*> events;
  int turnDuration = 0;
  int bonusTimeDuration = 0;
  int eventInBetweenTime = 0;

  void Fields(Archive& archive) override;
};

// How the simulated opponent plays: "easy", "medium" or "hard".
struct RCM_DuelsDifficulty : IConfigModel {
  int winStreak = 0;
  int winTurnsMin = 0;
  int winTurnsMax = 0;
  int responseTimeMin = 0;
  int responseTimeMax = 0;

  void Fields(Archive& archive) override;
};

// A reminder of the duels.
struct RCM_DuelsLocalNotifications : IConfigModel {
  std::string type;  // The localisation term of its text.
  int time = 0;

  void Fields(Archive& archive) override;
};

// The cards of the daily bonus's three cycles.
struct RCM_DailyBonus : IConfigModel {
  int notificationLocalTimeHoursMin = 0;
  int notificationLocalTimeHoursMax = 0;
  std::vector<const RCM_PredefinedRewards*> rewardsFirst;
  std::vector<const RCM_PredefinedRewards*> rewardsSecond;
  std::vector<const RCM_PredefinedRewards*> rewardsThird;
  bool forceOpenScreenOnGameStart = false;

  void Fields(Archive& archive) override;
};

// The size and timing of the weekly race.
struct RCM_WeeklyRace : IConfigModel {
  int participantsCount = 0;
  int eventStartDelay = 0;

  void Fields(Archive& archive) override;
};

// The extra moves that time away earns.
struct RCM_RestingBonus : IConfigModel {
  int timeCountDelay = 0;  // Seconds away that do not count.
  int timeforMove = 0;
  int maxMoves = 0;

  void Fields(Archive& archive) override;
};

}  // namespace Halvex::Data::Remote::Config::Model
