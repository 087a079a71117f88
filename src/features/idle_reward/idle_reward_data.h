/*
 * Holds the saved state of the coin bag: two tutorial flags, two times in seconds and a level
 * index. The outer class is what callers use; it forwards reads and writes to one nested record,
 * which does the storing and resetting.
 */
#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"

// When the town hall's bag of coins was last emptied, and whether the player has been shown it.
class IdleRewardData : public JsonComposedPersistentData {
 public:
  class IdleRewardPartialData : public PersistentBaseData {
   public:
    void Fields(Archive& archive) override;
    // T is deduced from the field alone, because type_identity_t keeps the value out of deduction.
    // Set(_lastUseDate, 0) therefore compiles, with the int 0 converted to int64_t.
    template <class T>
    void Set(T& field, std::type_identity_t<T> value) {
      Store(field, value);
    }

    bool _isFTUXDone = false;
    bool _hasTutorialStarted = false;
    int64_t _lastUseDate = 0;  // 0 after a video skip.
    int64_t _lastRefreshTimerDate = 0;
    int _currentLevelIndex = 0;

   private:
    void InternalReset() override;
  };

  IdleRewardData();

  bool IsFTUXDone() const { return _partialData._isFTUXDone; }
  void SetFTUXDone(bool done);
  bool HasTutorialStarted() const { return _partialData._hasTutorialStarted; }
  void SetTutorialStarted(bool started);
  int64_t LastUseDate() const { return _partialData._lastUseDate; }
  void SetLastUseDate(int64_t seconds);
  int64_t LastRefreshTimerDate() const { return _partialData._lastRefreshTimerDate; }
  void SetLastRefreshTimerDate(int64_t seconds);

  void Fields(Archive& archive) override;

 private:
  IdleRewardPartialData _partialData;
};
