#include "level/level_videos.h"

#include "engine/base/global.h"

void SetLevelVideos(LevelVideos videos) { Global<LevelVideos>() = std::move(videos); }

namespace level_videos {

bool CanOfferInPlay() {
  const auto& canOffer = Global<LevelVideos>().canOfferInPlay;
  return canOffer && canOffer();
}

bool IsReady(LevelHud::RvGameplayType type) {
  const auto& isReady = Global<LevelVideos>().isReady;
  return isReady && isReady(type);
}

}  // namespace level_videos
