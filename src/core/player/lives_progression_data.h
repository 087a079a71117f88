#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"

// The saved numbers of the player's lives; the rules are the lives service's. Times are game-clock seconds.
class LivesProgressionData : public PersistentBaseData {
 public:
  explicit LivesProgressionData(int initialLives) : _initialLives(initialLives) {}

  int Lives() const { return _lives; }
  void SetLives(int lives, int64_t lastLiveTime);
  void AddNewLive();
  void SpendLive();
  // Also restarts the refill at that time.
  void SpendLive(int64_t timeEarnNewLive);
  void ForcedSpendLife();

  // The time from which the next life is counted.
  int64_t LastEarnLiveTime() const { return _lastEarnLiveTime; }
  void SetLastEarnLiveTime(int64_t time) { Store(_lastEarnLiveTime, time); }

  bool IsInfiniteLives() const { return _isInfiniteLives.Value(); }
  const Property<bool>& IsInfiniteLivesReactive() const { return _isInfiniteLives; }
  int64_t EndOfInfiniteLivesTimeStampSeconds() const { return _endOfInfiniteLivesTimeStampSeconds; }
  // Extends a running window, or opens one at `nowTime`.
  void EnableInfiniteLives(int64_t durationSeconds, int64_t nowTime);
  void DisableInfiniteLives() { SetInfiniteWindow(false, 0); }
  // For debugging: opens a short window, or ends the running one.
  void EnableDisableInfiniteLives();

  // 1 while a life is staked on a level. Not saved.
  int CurrentPlayingLive() const { return _currentPlayingLive; }
  void SetCurrentPlayingLive(int lives) { _currentPlayingLive = lives; }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;
  void SetInfiniteWindow(bool running, int64_t end);

  int _lives = 0;
  int64_t _lastEarnLiveTime = 0;
  Property<bool> _isInfiniteLives;
  int64_t _endOfInfiniteLivesTimeStampSeconds = 0;
  int _initialLives;
  int _currentPlayingLive = 0;
};

// Lives that other players have sent. No save record of this edition contains it.
class RecievedLivesData : public PersistentBaseData {
 public:
  // One gift.
  struct Life {
    std::string Sender;
    int64_t timeStamp = 0;  // Unix seconds of the device's clock.

    void Fields(Archive& archive);
  };

  const std::vector<Life>& Lives() const { return _lives; }
  void SetLives(std::vector<Life> lives) { Store(_lives, std::move(lives)); }
  void AddLife(std::string sender);

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override { _lives.clear(); }

  std::vector<Life> _lives;
};
