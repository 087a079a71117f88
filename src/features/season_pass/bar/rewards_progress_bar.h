#pragma once

#include "features/season_pass/bar/special_progress_bar.h"

// The star bar for a won screen. Unlike the home screen's, it is told which numbers to show.
class RewardsProgressBar : public SpecialProgressBar {
 public:
  void Init();
  void DeInit();
  void SetState(int current, int total) { ShowStars(current, total); }
  void AddStars(int count) { ShowMoreStars(count); }

 private:
  static void BarClicked();
};
