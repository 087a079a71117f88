#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"

namespace RestingBonus {

// The part of the resting bonus's record that is saved.
class RestingBonusPartialData : public PersistentBaseData {
 public:
  void Fields(Archive& archive) override;

  int64_t _lastActiveTimeStamp = 0;
  int _extraMoves = 0;
  int _movesToGive = 0;

 private:
  void InternalReset() override;
};

// When the player was last seen, the stock of extra moves and the moves earned away that are still to come.
class RestingBonusData : public JsonComposedPersistentData {
 public:
  RestingBonusData();

  int64_t LastActiveTime() const { return _restingBonusData._lastActiveTimeStamp; }
  void SetLastActiveTime(int64_t time);
  int ExtraMoves() const { return _restingBonusData._extraMoves; }
  void SetExtraMoves(int moves);
  int MovesToGive() const { return _restingBonusData._movesToGive; }
  void SetMovesToGive(int moves);

  void Fields(Archive& archive) override;

 private:
  RestingBonusPartialData _restingBonusData;
};

}  // namespace RestingBonus
