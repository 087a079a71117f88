#include "ui/level_end/clear_score_level_won_screen.h"

#include "core/services/service_locator.h"
#include "core/utils/string_extensions.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/level_end/clear_score_end_level_sequence.h"

void ClearScoreLevelWonScreen::Build(Node& root) { BuildWithStars(root); }

Node& ClearScoreLevelWonScreen::BuildWithStars(Node& root) {
  const look::PopupParts popup = BuildFrame(root);
  _clearScoreEndLevelSequence = ClearScoreEndLevelSequence::AddTo(popup.body, root);
  look::Heading(popup.body, "ID_WIN_LEVEL_DESC");

  const look::Widget well = look::Well(popup.body, {look::kPopupContentWidth, 220});
  look::Caption(well, "ID_COMPLETE_CLEAR_SCORE").At(-210, 48);
  _score = look::Text(well, "", 76).At(-210, -28);
  _goalUI = GoalsUi::AddChild(well, {400, 170});
  look::Widget(_goalUI->GetNode()).At(170, 4);

  _animator->State("Waiting");
  _animator
      ->State("Show", clips::PopIn(_clearScoreEndLevelSequence->GetNode(), 0.45f)
                          .Event(0.45f, *_wonHandlerAnimation, &LevelWonHandlerAnimation::IdleEvent))
      .OnTrigger(ShowHash)
      .From({"Waiting"});
  return popup.body;
}

void ClearScoreLevelWonScreen::OnInit() {
  _animator->SetTrigger(ShowHash);
  _clearScoreEndLevelSequence->Init([this] { OnStarFilled(); });
  const int score = Orvalis::ServiceLocator::GetService<GameScoreSystem>()->CurrentScore().Value();
  _score->SetText(StringExtensions::GetAmountDecimal(score));
}

void ClearScoreLevelWonScreen::OnIdleEvent() {
  _clearScoreEndLevelSequence->Play(_starsCount, [this] { LevelWonScreen::UpdateButtonsState(); });
}

void ClearScoreLevelWonScreen::OnStarFilled() {
  if (!_rvClicked && !_isClosed) OnAddStartEvent();
}

void ClearScoreLevelWonScreen::OnAddStartEvent() { _currentStars = std::min(_currentStars + 1, kMaxStars); }

void ClearScoreLevelWonScreen::OnAddStartRvEvent() {
  CountStarFromVideo();
  _clearScoreEndLevelSequence->FillNextStar();
}

void ClearScoreLevelWonScreen::OnCloseClicked() {
  _clearScoreEndLevelSequence->Finish(_starsCount);
  LevelWonScreen::OnCloseClicked();
}

void ClearScoreLevelWonScreen::DEBUG_PlayScoreToStarsAnim() {
  _clearScoreEndLevelSequence->DEBUG_Reset();
  OnIdleEvent();
}

void ClearScoreBonusFruitLevelWonScreen::Build(Node& root) {
  _rewardCoinsCount = look::Amount(BuildWithStars(root), "icons/coin", "");
}

void ClearScoreBonusFruitLevelWonScreen::OnInit() {
  using BonusFruitLevels::BonusFruitLevelsFeature;
  ClearScoreLevelWonScreen::OnInit();
  _rewardCoinsCount->SetText(std::to_string(BonusFruitLevelsFeature::Reward()));
  BonusFruitLevelsFeature::AddBonusLevelRewards();
}
