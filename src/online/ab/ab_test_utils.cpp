#include "online/ab/ab_test_utils.h"

#include "online/ads/ads_system.h"
#include "online/game_facts.h"

using DifficultyLevelLabeling::LevelLabelingType;

LevelLabelingType ABTestUtils::GetLevelLabeling(int level) { return game_facts::LevelLabeling(level); }

LevelLabelingType ABTestUtils::GetCurrentLevelLabeling(bool previousLevel) {
  return GetLevelLabeling(game_facts::LevelNumber(previousLevel));
}

bool ABTestUtils::IsRvAvailable(RvType rvType) {
  return Orvalis::ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowRv(rvType);
}
