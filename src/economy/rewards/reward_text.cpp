/*
 * Words a reward's amount by its kind, with timed rewards handled first, so that showRange has no
 * effect on them.
 */
#include "economy/rewards/reward_text.h"

#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/rewards/reward_definition.h"
#include "engine/ui/localization.h"

std::string StringExtensions::GetTextFromReward(const RewardDefinition& reward, bool showRange) {
  if (RewardDefinition::IsInfiniteReward(reward.Type)) {
    return Halvex::Oskerle::Utils::TimeUtils::FormatTime(reward.Amount, 2, true);
  }
  const Vec2Int range = reward.RangeAmount;
  // Equal ends mean that nothing was drawn, which includes the 0 and 0 of a reward made without a
  // range.
  const bool isRange = showRange && range.x != range.y;
  if (reward.Type == ERewardType::Coins) {
    return isRange ? fmt::format("{0}-{1}", range.x, range.y) : GetAmountDecimal(reward.Amount);
  }
  const auto times = [](int amount) { return localization::Format("ID_X_VALUE", amount); };
  return isRange ? times(range.x) + "-" + times(range.y) : times(reward.Amount);
}
