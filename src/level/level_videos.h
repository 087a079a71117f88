#pragma once

#include <functional>

#include "engine/async/event.h"
#include "level/controller/level_hud.h"
#include "level/fs_type.h"

// What the game of balls asks of the ads, which stand above it: whether rewarded videos may be offered during
// play, whether one is ready for the orb or for the launcher, a full-screen ad's turn at the level's end, and
// the banner's going as a level loads. The app hands in the ads' answers as it builds the services; without
// them no video is offered and no ad runs.
struct LevelVideos {
  std::function<bool()> canOfferInPlay;
  std::function<bool(LevelHud::RvGameplayType)> isReady;
  // Calls back once the ad is over, or at once where none runs.
  std::function<void(FSType, Action)> showInterstitial;
  std::function<void()> closeBanner;
};

void SetLevelVideos(LevelVideos videos);

namespace level_videos {

bool CanOfferInPlay();
// Orb or Shooter.
bool IsReady(LevelHud::RvGameplayType type);
// Calls `onComplete` once the full-screen ad of `type` has had its turn, whether or not one ran.
void ShowInterstitial(FSType type, Action onComplete);
void CloseBanner();

}  // namespace level_videos
