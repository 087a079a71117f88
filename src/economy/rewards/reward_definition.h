#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/reward_type.h"
#include "economy/chests/chest_settings.h"
#include "engine/base/math.h"

class Archive;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_Reward;
}  // namespace Halvex::Data::Remote::Config::Model

// One reward: a kind and an amount. Every grant is a list of these, handed to the rewards service.
class RewardDefinition {
 public:
  RewardDefinition() = default;
  RewardDefinition(ERewardType type, int amount);
  // As the backend sends rewards; the range stays empty.
  RewardDefinition(std::string_view name, int amount);
  explicit RewardDefinition(const Halvex::Data::Remote::Config::Model::RCM_Reward& reward);
  // A reward as a live feature's sheet gives it, by its kind's name: its amount is drawn from the range
  // where 0 < rangeMin < rangeMax.
  struct Drawn {
    std::string_view type;
    int amount = 0;
    int rangeMin = 0;
    int rangeMax = 0;
    std::string_view specialId;
  };
  explicit RewardDefinition(const Drawn& reward);

  static std::vector<RewardDefinition> CreateRewards(
      const std::vector<const Halvex::Data::Remote::Config::Model::RCM_Reward*>& rewards);
  // By the exact names that the sheets use; None for any other.
  static ERewardType GetRewardTypeFromName(std::string_view name);
  static ChestSettings::ChestType GetChestTypeFromName(std::string_view name);
  // Whether the amount of such a reward is a duration.
  static bool IsInfiniteReward(ERewardType type);

  // Adds to the reward of that kind in the list, or appends one.
  static void AddTo(std::vector<RewardDefinition>& rewards, ERewardType type, int amount);

  void Fields(Archive& archive);

  ERewardType Type = ERewardType::None;
  int Amount = 0;
  Vec2Int RangeAmount{0};  // The lowest and the highest that the amount could have been.
  std::string SpecialId;   // Names a special building.
};

// What one unit of a kind is worth, for sharing a product's price among its rewards.
struct RewardReferencePrice {
  ERewardType type = ERewardType::None;
  float price = 0;

  void Fields(Archive& archive);
};
