/*
 * Keeps the ads' callbacks in one global LevelVideos and tests each before calling it, so an unset
 * question answers false.
 */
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

void ShowInterstitial(FSType type, Action onComplete) {
  const auto& show = Global<LevelVideos>().showInterstitial;
  // The completion still runs, within this call, because the level's end waits for it to go on.
  if (!show) return CallIfSet(onComplete);
  show(type, std::move(onComplete));
}

void CloseBanner() {
  const auto& close = Global<LevelVideos>().closeBanner;
  if (close) close();
}

}  // namespace level_videos
