/*
 * Changes and archives the player's count of lives, the refill time and the window of infinite
 * lives, and also a list of lives received as gifts. The count is held at 0 or more here, while an
 * upper limit is left to the caller. Opening, extending and closing the window all pass through
 * SetInfiniteWindow, which moves the end and the flag together.
 */
#include "core/player/lives_progression_data.h"

#include "core/utils/game_time.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"

using Halvex::Nakama::Time::GameTime;

void LivesProgressionData::SetLives(int lives, int64_t lastLiveTime) {
  Store(_lives, std::max(lives, 0));
  SetLastEarnLiveTime(lastLiveTime);
  logging::Error("SetLives:{}", _lives);
}

void LivesProgressionData::AddNewLive() {
  Store(_lives, _lives + 1);
  logging::Error("AddNewLive:{}", _lives);
}

// With no lives left the count dips to -1 and the Store below lifts it back to 0.
void LivesProgressionData::SpendLive() {
  logging::Error("SpendLive1:{}", _lives);
  --_lives;
  logging::Error("SpendLive2:{}", _lives);
  Store(_lives, std::max(_lives, 0));
  logging::Error("SpendLive3:{}", _lives);
}

void LivesProgressionData::SpendLive(int64_t timeEarnNewLive) {
  SetLastEarnLiveTime(timeEarnNewLive);
  SpendLive();
}

// Takes a life without looking at the infinite window, and restarts the refill from now.
void LivesProgressionData::ForcedSpendLife() { SpendLive(GameTime::CurrentGameTimeTimestamp()); }

void LivesProgressionData::EnableInfiniteLives(int64_t durationSeconds, int64_t nowTime) {
  // With a window ending at 1000, 300 more seconds at time 400 end at 1300; without one, at 700.
  // The flag alone decides, so a window counts as running until DisableInfiniteLives clears it.
  const int64_t start = IsInfiniteLives() ? _endOfInfiniteLivesTimeStampSeconds : nowTime;
  SetInfiniteWindow(true, start + durationSeconds);
}

void LivesProgressionData::EnableDisableInfiniteLives() {
  constexpr int kDebugWindowSeconds = 180;
  if (IsInfiniteLives()) {
    DisableInfiniteLives();
  } else {
    EnableInfiniteLives(kDebugWindowSeconds, GameTime::CurrentGameTimeTimestamp());
  }
}

// The end is set first, so that whoever watches the flag finds the window whole.
void LivesProgressionData::SetInfiniteWindow(bool running, int64_t end) {
  _endOfInfiniteLivesTimeStampSeconds = end;
  Store(_isInfiniteLives, running);
}

void LivesProgressionData::InternalReset() {
  _lives = _initialLives;
  logging::Error("InternalReset:{}", _lives);
  _lastEarnLiveTime = 0;
  DisableInfiniteLives();
}

void LivesProgressionData::Fields(Archive& archive) {
  archive("_lives", _lives);
  archive("_lastEarnLiveTime", _lastEarnLiveTime);
  archive("_isInfiniteLives", _isInfiniteLives);
  archive("_endOfInfiniteLivesTimeStampSeconds", _endOfInfiniteLivesTimeStampSeconds);
  // As SetLives keeps them; the most lives are known only to the lives service, which brings them down.
  if (archive.IsReading()) _lives = std::max(_lives, 0);
}

void RecievedLivesData::AddLife(std::string sender) {
  _lives.push_back({std::move(sender), static_cast<int64_t>(wall_clock::UnixSeconds())});
  // Appending goes past Store, so the change is marked by hand.
  SetDirty();
}

void RecievedLivesData::Fields(Archive& archive) { archive("_lives", _lives); }

void RecievedLivesData::Life::Fields(Archive& archive) {
  archive("Sender", Sender);
  archive("timeStamp", timeStamp);
}
