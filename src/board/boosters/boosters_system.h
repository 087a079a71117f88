#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/booster_types.h"
#include "core/rewards/reward_type.h"
#include "core/services/system.h"

namespace Halvex::Data::Remote::Config::Model {
struct RCM_BoostersTutorials;
}

namespace Boosters {

class BoosterData;

// The service of the boosters used inside a level, as assets/tuning/BoosterSystemDefinition.json lists them.
class BoostersSystem : public Orvalis::System {
 public:
  // Booster 2 is the horizontal blast, but reward 101 the vertical one: hence the order of REWARD_TO_BOOSTER.
  static constexpr const char* BOOSTER_TRACKING_NAMES[] = {
      "booster_invalid", "booster_hammer", "booster_glove", "booster_drums", "booster_magic_wand"};
  static constexpr ERewardType BOOSTER_TO_REWARD[] = {
      ERewardType::None, ERewardType::BoosterHammer, ERewardType::BoosterHorizontalLineBlast,
      ERewardType::BoosterVerticalLineBlast, ERewardType::BoosterMagicWand};
  // By reward - 99.
  static constexpr BoosterTypes REWARD_TO_BOOSTER[] = {
      BoosterTypes::INVALID, BoosterTypes::HAMMER, BoosterTypes::VERTICAL_LINE_BLAST,
      BoosterTypes::HORIZONTAL_LINE_BLAST, BoosterTypes::MAGIC_WAND};

  // "booster_unknown" out of range.
  static std::string GetTrackingName(BoosterTypes type);
  // INVALID for a reward that is no such booster.
  static BoosterTypes GetBoosterType(ERewardType reward);
  static ERewardType GetRewardType(BoosterTypes type);
  // The name of the reward kind that the booster is: "BoosterHammer".
  static std::string_view GetRewardName(BoosterTypes type);
  // The sheet's row on when the booster unlocks, found by its reward's name; null if it has none.
  static const Halvex::Data::Remote::Config::Model::RCM_BoostersTutorials* GetTutorialConfig(
      BoosterTypes type, bool ignoreCase = false);

  // In the bar's order.
  const std::vector<BoosterTypes>& GetAvailableBoosters() const;
  Ref<BoosterData> GetBoosterOfType(BoosterTypes type) const;
  int GetBoosterBarUnlockedLevel() const;

  void OnAllSystemsReady() override;

 private:
  void SyncWithRemote();

  std::vector<std::shared_ptr<BoosterData>> _boosters;
};

}  // namespace Boosters
