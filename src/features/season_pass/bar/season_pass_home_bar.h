#pragma once

#include "economy/main_screen/home_screen_parts.h"

class SeasonPassBar;
class SeasonPassSystem;

// The season pass's part of the home screen: its star bar, which the stars of won levels fill one bar after
// another, first the pre-season bars and then the tiers of a season.
class SeasonPassHomeBar : public HomeStarBar {
 public:
  static void RegisterWithTheHomeScreen();

  bool IsShown() const override;
  void OnTownLoaded(CityMainScreenController& home) override;
  int StarsWaiting() const override;
  bool HasReachedNextReward() const override;
  bool IsFull() const override;
  void UpdateProgressBar() override;
  void UpdateStats(bool barCompleted) override;
  void StoreStars(int starsEarned) override;
  Task<> FlyStars(Ref<GameScoreSystem> score) override;
  Task<bool> PayIfFull(Ref<CityMainScreenController> home) override;

 private:
  static HomeStarBar& Build(Node& slot);
  // The saved side of a paid bar: takes its stars off and goes on to the next.
  void AdvanceBar();

  Ref<SeasonPassBar> _bar;
};
