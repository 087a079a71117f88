#pragma once

#include "online/ab/level_labeling_type.h"
#include "ui/level_end/level_won_screen.h"

// Switched off: there is no piggy bank.
// Saves coins for each star, for the player to buy.
class PiggyBankFeature : public Object {
 public:
  int CoinsEarnedInLevel(int /*starIndex*/, DifficultyLevelLabeling::LevelLabelingType) const { return 0; }
  void AddCoins(int /*coins*/) {}
};

// Switched off: the pigs and their tooltip.
// A won screen on which the stars drop coins into the piggy bank.
class PiggyBankLevelWonScreen : public LevelWonScreen {
 public:
  virtual void InitPiggyBank(Ref<PiggyBankFeature> feature, Action /*buyCallback*/) {
    _piggyBankFeature = feature;
  }

 protected:
  void ShowPig(int /*index*/) {}
  void AddPiggyStars() {}
  void RefreshTooltipCoins() {}

  Ref<PiggyBankFeature> _piggyBankFeature;
  int _piggyCoinsGiven = 0;
  DifficultyLevelLabeling::LevelLabelingType _levelLabelingType{};
};
