#pragma once

#include <cstdint>

#include "core/persistence/persistent_data.h"
#include "core/player/player_limits.h"
#include "engine/async/reactive.h"

// The saved numbers of the piggy bank; the rules are the feature's.
class PiggyBankData : public PersistentBaseData {
 public:
  int Coins() const { return _coins.Value(); }
  const Property<int>& CoinsReactive() const { return _coins; }
  void SetCoins(int coins) { Store(_coins, player_limits::Bounded(coins, 0, player_limits::kMaxCoins)); }
  void AddCoins(int coins) {
    SetCoins(player_limits::BoundedSum(Coins(), coins, 0, player_limits::kMaxCoins));
  }
  void SpendCoins(int coins) {
    SetCoins(player_limits::BoundedSum(Coins(), -int64_t(coins), 0, player_limits::kMaxCoins));
  }

  // What the bank missed, as when it was full.
  int CoinsLost() const { return _coinsLost.Value(); }
  const Property<int>& CoinsLostReactive() const { return _coinsLost; }
  void SetCoinsLost(int coins) { Store(_coinsLost, coins); }
  void AddCoinsLost(int coins) {
    SetCoinsLost(player_limits::BoundedSum(CoinsLost(), coins, 0, player_limits::kMaxCoins));
  }
  // The bank was bought: empties it.
  void OpenPiggyBank();

  bool CanBeShown() const { return _canBeShown; }
  void SetCanBeShown(bool canBeShown) { Store(_canBeShown, canBeShown); }
  void OpenPresentation() { SetCanBeShown(true); }
  bool ShowBadgeIfNeeded() const { return _showBadgeIfNeeded; }
  void SetShowBadgeIfNeeded(bool show) { Store(_showBadgeIfNeeded, show); }

  // The game-clock time at which the next bank may be presented; -1 if none is due.
  int64_t TimeNextSecs() const { return _timeNextSecs; }
  void SetTimeNextSecs(int64_t time) { Store(_timeNextSecs, time); }
  void ResetWaitNextSecs() { SetTimeNextSecs(-1); }

  // Levels started since the last reminder.
  int GamesPlayed() const { return _gamesPlayed; }
  void SetGamesPlayed(int games) { Store(_gamesPlayed, games); }
  void OnGamePlayed() { SetGamesPlayed(_gamesPlayed + 1); }
  void OnReminderShown() { SetGamesPlayed(0); }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  Property<int> _coins;
  Property<int> _coinsLost;
  bool _canBeShown = false;
  bool _showBadgeIfNeeded = true;
  int64_t _timeNextSecs = -1;
  int _gamesPlayed = 0;
};
