/*
 * Derives the game time from one pair of readings, the device's UTC time and the engine's real
 * time, by adding the real time that has passed since.
 */
#include "core/utils/game_time.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"

namespace Halvex::Nakama::Time {
namespace {

// The two readings belong together: replacing only one would shift the clock.
struct CountStart {
  DateTime _gameTimeCountStart = DateTime::UtcNow();
  double _countStartTimestamp = frame::RealTime();
};

}  // namespace

DateTime GameTime::CurrentGameTime() {
  const CountStart& start = Global<CountStart>();
  return start._gameTimeCountStart + TimeSpan(frame::RealTime() - start._countStartTimestamp);
}

int64_t GameTime::CurrentGameTimeTimestamp() { return GetUnixTimestampSeconds(CurrentGameTime()); }
int64_t GameTime::GetUnixTimestampSeconds(DateTime time) { return int64_t(time.seconds); }
// Takes a new pair, so the game time may jump forward or back to the device's present time.
void GameTime::ResetToDevice() { Global<CountStart>() = {}; }

}  // namespace Halvex::Nakama::Time
