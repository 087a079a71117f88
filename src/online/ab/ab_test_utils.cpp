/*
 * Passes questions about level labels and rewarded videos on to the systems that know, and keeps
 * nothing itself.
 */
#include "online/ab/ab_test_utils.h"

#include "level/progression/progression_override_system.h"
#include "online/ads/ads_system.h"

using DifficultyLevelLabeling::LevelLabelingType;

LevelLabelingType ABTestUtils::GetLevelLabeling(int level) { return LevelLabelingOf(level); }

LevelLabelingType ABTestUtils::GetCurrentLevelLabeling(bool previousLevel) {
  return GetLevelLabeling(PlayerLevelNumber(previousLevel));
}

// Tells whether the placement is enabled, not whether a video is loaded.
bool ABTestUtils::IsRvAvailable(RvType rvType) {
  return Orvalis::ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowRv(rvType);
}
