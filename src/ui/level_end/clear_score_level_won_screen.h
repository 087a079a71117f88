#pragma once

#include "features/piggy_bank/piggy_bank_level_won_screen.h"
#include "ui/level_end/level_won_screen.h"

class ClearScoreEndLevelSequence;

// What the won screens share whose three stars are filled by the score, and then by the moves that are left.
// `Base` is LevelWonScreen or a screen derived from it.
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
extern template class ClearScoreScreen<PiggyBankLevelWonScreen>;

// The usual level-won screen.
class ClearScoreLevelWonScreen : public ClearScoreScreen<LevelWonScreen> {
 public:
  void DEBUG_PlayScoreToStarsAnim();

 private:
  void OnStarFilled() override;
};

// The same after a bonus fruit level, with its coins.
class ClearScoreBonusFruitLevelWonScreen : public ClearScoreLevelWonScreen {
 public:
  void Build(Node& root);

 private:
  void OnInit() override;

  Ref<Label> _rewardCoinsCount;
};

// The same with the piggy bank, which gets coins as each star fills.
class ClearScorePiggyBankLevelWonScreen : public ClearScoreScreen<PiggyBankLevelWonScreen> {
 public:
  void Build(Node& root);
  void InitPiggyBank(PiggyBankFeature& feature, Action buyCallback) override;

 private:
  void OnStarFilled() override;
  void OnAddStartRvEvent() override;
};
