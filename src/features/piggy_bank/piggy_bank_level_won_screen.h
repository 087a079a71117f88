#pragma once

#include <string_view>
#include <vector>

#include "core/player/level_labeling_type.h"
#include "ui/level_end/level_won_screen.h"

class GameTrackingSystem;
class PiggyBankFeature;
class PiggyBankPigAnimator;

// A won screen on which each star drops its coins into the piggy bank, with a button that buys the bank.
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

  // Hands over the coins of the star just shown.
  void AddPiggyStars();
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

 private:
  Task<> GiveStarCoins(int starIndex);
  void SetStateLabel();
};
