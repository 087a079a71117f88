#pragma once

#include "level/level_screens.h"

// The screens that the game of balls shows, as the interface shows them; its templates hand one in.
class UiLevelScreens : public LevelScreens {
 public:
  void ShowLastMoves(int moves, Action onEnded) override;
  void CloseLastMoves() override;
  void ShowLastGoal(Action onEnded) override;
  void CloseLastGoal() override;
  void ShowTapToSkip() override;
  void CloseTapToSkip() override;
  Vec3 ScreenToInterface(Vec3 screen) override;
  void Celebrate(Action onEnded) override;
  void ShowWonPanel(const GoalList& goals, int level, int stars, Action onContinue) override;
  void HideWonPanel(Action onGone) override;
  std::unique_ptr<LoseScreen> MakeLoseScreen(LevelsBasedGameplay& gameplay) override;
  Task<> ShowCover() override;
  void HideCover() override;
  void RemoveAllScreens() override;
};
