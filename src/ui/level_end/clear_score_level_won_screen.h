#pragma once

#include "ui/level_end/level_won_screen.h"

class ClearScoreEndLevelSequence;

// The usual level-won screen: the score, and then the moves that are left, fly into its three stars.
class ClearScoreLevelWonScreen : public LevelWonScreen {
 public:
  void Build(Node& root);
  void DEBUG_PlayScoreToStarsAnim();

 protected:
  // Answers the popup's body, for more to be added below.
  Node& BuildWithStars(Node& root);

  void OnCloseClicked() override;
  void ShowStars() override {}
  void UpdateButtonsState() override {}
  void OnAddStartRvEvent() override;
  void OnAddStartEvent() override;
  void OnIdleEvent() override;
  void OnInit() override;

 private:
  void OnStarFilled();

  Ref<ClearScoreEndLevelSequence> _clearScoreEndLevelSequence;
  Ref<Label> _score;
};

// The same after a bonus fruit level, with its coins.
class ClearScoreBonusFruitLevelWonScreen : public ClearScoreLevelWonScreen {
 public:
  void Build(Node& root);

 private:
  void OnInit() override;

  Ref<Label> _rewardCoinsCount;
};
