#pragma once

#include <functional>

#include "level/controller/level_hud.h"

// What the game of balls asks of the rewarded videos, which the ads above it run: whether they may be offered
// during play, and whether one is ready for the orb or for the launcher. The app hands in the ads' answers as
// it builds the services; without them no video is offered.
struct LevelVideos {
  std::function<bool()> canOfferInPlay;
  std::function<bool(LevelHud::RvGameplayType)> isReady;
};

void SetLevelVideos(LevelVideos videos);

namespace level_videos {

bool CanOfferInPlay();
// Orb or Shooter.
bool IsReady(LevelHud::RvGameplayType type);

}  // namespace level_videos
