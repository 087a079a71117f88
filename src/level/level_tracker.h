#pragma once

#include <string>

#include "engine/base/object.h"
#include "level/level_end_reason.h"

// What the game of balls reports to analytics, which stands above it. The analytics service implements it,
// and the app hands it in as it builds the services.
class LevelTracker {
 public:
  virtual void TrackStartLevel(int level, bool randomLevel) = 0;
  // Tells the publisher's statistics that the player's level `level` is being played.
  virtual void ReportLevelStart(int level) = 0;
  virtual void TrackBonusLevelStarted(const std::string& levelName) = 0;
  virtual void TrackLevelWon(int level) = 0;
  virtual void TrackLevelFailed(int level, ELevelEndReason reason) = 0;
  virtual void TrackRetryLevel(int level, bool hasDoneAnyMove) = 0;
  virtual void TrackHCRoomCompleted(int roomNumber) = 0;
  virtual void TrackLivesRefill() = 0;
  virtual void TrackOutOfLives() = 0;
  virtual void TrackInitialLoadTime() = 0;
  // The attempts at the level being played, this one counted.
  virtual int LevelAttempts() = 0;

 protected:
  ~LevelTracker() = default;
};

void SetLevelTracker(Ref<LevelTracker> tracker);
// Null until the app has handed one in, or once it is gone.
Ref<LevelTracker> LevelTracking();
