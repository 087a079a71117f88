#pragma once

#include <memory>
#include <vector>

#include "board/boosters/booster_types.h"
#include "core/services/system.h"
#include "economy/rewards/reward_type.h"

namespace Halvex::Data::Remote::Config::Model {
struct RCM_BoostersTutorials;
}

namespace Boosters {

class BoosterData;

// The service of the boosters used inside a level, as assets/tuning/BoosterSystemDefinition.json lists them.
class BoostersSystem : public Orvalis::System {
 public:
  // INVALID for a reward that is no such booster.
  static BoosterTypes GetBoosterType(ERewardType reward);
  static ERewardType GetRewardType(BoosterTypes type);
  // The sheet's row on when the booster unlocks; null if it has none.
  static const Halvex::Data::Remote::Config::Model::RCM_BoostersTutorials* GetTutorialConfig(
      BoosterTypes type);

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
