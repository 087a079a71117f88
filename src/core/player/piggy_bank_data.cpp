#include "core/player/piggy_bank_data.h"

#include "engine/data/archive.h"

void PiggyBankData::OpenPiggyBank() {
  SetCoins(0);
  SetCoinsLost(0);
}

void PiggyBankData::InternalReset() {
  OpenPiggyBank();
  _canBeShown = false;
  _showBadgeIfNeeded = true;
  ResetWaitNextSecs();
  _gamesPlayed = 0;
}

void PiggyBankData::Fields(Archive& archive) {
  archive("_coins", _coins);
  archive("_coinsLost", _coinsLost);
  archive("_canBeShown", _canBeShown);
  archive("_showBadgeIfNeeded", _showBadgeIfNeeded);
  archive("_timeNextSecs", _timeNextSecs);
  archive("_gamesPlayed", _gamesPlayed);
  if (!archive.IsReading()) return;
  // A bank of negative coins, or one at the limit of an int that the next game would overflow, was edited.
  _coins.SetValue(player_limits::Bounded(_coins.Value(), 0, player_limits::kMaxCoins));
  _coinsLost.SetValue(player_limits::Bounded(_coinsLost.Value(), 0, player_limits::kMaxCoins));
}
