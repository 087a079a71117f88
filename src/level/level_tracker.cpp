/*
 * Stores one Ref to the analytics tracker and hands out copies, which callers test before use.
 */
#include "level/level_tracker.h"

#include "engine/base/global.h"

namespace {

struct Tracker {
  Ref<LevelTracker> tracker;
};

}  // namespace

void SetLevelTracker(Ref<LevelTracker> tracker) { Global<Tracker>().tracker = tracker; }

Ref<LevelTracker> LevelTracking() { return Global<Tracker>().tracker; }
