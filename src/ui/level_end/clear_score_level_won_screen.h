#pragma once

#include "ui/level_end/level_won_screen.h"

class ClearScoreEndLevelSequence;

// What the won screens share whose three stars are filled by the score, and then by the moves that are left.
// `Base` is LevelWonScreen or a screen derived from it. A live feature that makes its own won screen on a
// base of its own instantiates this for it, from the members in clear_score_screen.h.
template <class Base>
class ClearScoreScreen : public Base {
 public:
  void Build(Node& root);

 protected:
  void OnCloseClicked() override;
  void ShowStars() override {}
  void UpdateButtonsState() override {}
  void OnAddStartRvEvent() override;
  void OnAddStartEvent() override;
  void OnIdleEvent() override;
  void OnInit() override;
  virtual void OnStarFilled() = 0;

  Ref<Node> _body;
  Ref<ClearScoreEndLevelSequence> _clearScoreEndLevelSequence;

 private:
  Ref<Label> _score;
  Ref<Node> _levelCoins;  // What the level paid.
  Ref<Label> _levelCoinsText;
};

extern template class ClearScoreScreen<LevelWonScreen>;

// The usual level-won screen.
class ClearScoreLevelWonScreen : public ClearScoreScreen<LevelWonScreen> {
 public:
  void DEBUG_PlayScoreToStarsAnim();

 private:
  void OnStarFilled() override;
};
