#pragma once

#include <string_view>
#include <vector>

#include "core/player/level_labeling_type.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/level_end/level_won_screen.h"

class GameTrackingSystem;
class PiggyBankPigAnimator;

// A won screen on which each star drops its coins into the piggy bank, with a button that buys the bank. The
// win has paid the pig already (PiggyBankFeature::PayStarsOfWonLevel); the screen shows the coins arrive.
class PiggyBankLevelWonScreen : public LevelWonScreen {
 public:
  static constexpr std::string_view HideHash = "hide";
  static constexpr std::string_view ShowNoStarsFullHash = "show_nostars_full";
  static constexpr std::string_view ShowNoStarsLoadedHash = "show_nostars_loaded";

  // After LevelWonScreen::Init.
  virtual void InitPiggyBank(PiggyBankFeature& feature, Action buyPiggyCallback);
  // The bank was bought from this screen.
  void ResetState();

 protected:
  // For Build: the pigs, their coins and the buy button, under the stars.
  void BuildPigs(Node& body);

  void OnShow() override {}
  void OnRemove() override {}
  void ShowStars() override;
  void OnAddStartEvent() override;
  void OnIdleEvent() override { ++_currentIdle; }
  void OnHideEvent() override;
  void OnAddStartRvEvent() override;

  // With the video's reward, which its caller holds together: the pig's coins for the star it gives.
  void PayStarFromVideo();
  // Shows the coins of the star just shown.
  void AddPiggyStars();
  bool ShowsFull() const;
  PiggyBankFeature::PiggyBankState ShownState() const;
  void ShowPig(int index);
  void RefreshTooltipCoins();

  std::vector<Ref<PiggyBankPigAnimator>> _pigAnimators;
  Ref<Label> _tooltipCoinsLbl;
  Ref<Label> _tooltipStateLbl;
  Ref<UiPackage::UiButton> _pigBuyButton;
  float _coinsDelay = 0.75f;
  Ref<PiggyBankFeature> _piggyBankFeature;
  int _piggyCoinsGiven = 0;
  DifficultyLevelLabeling::LevelLabelingType _levelLabelingType =
      DifficultyLevelLabeling::LevelLabelingType::None;
  int _startAddEvent = -1;
  bool _wasCapped = false;
  // What the pig shows: what it held before the level, and the coins of the stars shown since.
  int _shownCoins = 0;
  bool _pigBought = false;

 private:
  Task<> ShowStarCoins(int starIndex);
  void SetStateLabel();
};

extern template class ClearScoreScreen<PiggyBankLevelWonScreen>;

// The level-won screen whose stars the score fills, with the piggy bank, which gets coins as each star fills.
class ClearScorePiggyBankLevelWonScreen : public ClearScoreScreen<PiggyBankLevelWonScreen> {
 public:
  void Build(Node& root);
  void InitPiggyBank(PiggyBankFeature& feature, Action buyCallback) override;

 private:
  void OnStarFilled() override;
  void OnAddStartRvEvent() override;
};
