#include "ui/level_end/clear_score_level_won_screen.h"

#include "core/services/service_locator.h"
#include "core/utils/string_extensions.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/level_end/clear_score_end_level_sequence.h"

template <class Base>
void ClearScoreScreen<Base>::Build(Node& root) {
  const look::PopupParts popup = this->BuildFrame(root);
  _body = popup.body;
  _clearScoreEndLevelSequence = ClearScoreEndLevelSequence::AddTo(popup.body, root);
  look::Heading(popup.body, "ID_WIN_LEVEL_DESC");

  const look::Widget well = look::Well(popup.body, {look::kPopupContentWidth, 220});
  look::Caption(well, "ID_COMPLETE_CLEAR_SCORE").At(-210, 48);
  _score = look::Text(well, "", 76).At(-210, -28);
  this->_goalUI = GoalsUi::AddChild(well, {400, 170});
  look::Widget(this->_goalUI->GetNode()).At(170, 4);
  const look::Widget coins = look::Amount(popup.body, "icons/coin", "", 84);
  _levelCoins = coins;
  _levelCoinsText = coins;

  Clip show = clips::PopIn(_clearScoreEndLevelSequence->GetNode(), 0.45f);
  show.Event(show.Length(), *this->_wonHandlerAnimation, &LevelWonHandlerAnimation::IdleEvent);
  Animator& animator = *this->_animator;
  animator.State("Waiting");
  animator.State("Show", show).OnTrigger(Base::ShowHash).From({"Waiting"});
}

template <class Base>
void ClearScoreScreen<Base>::OnInit() {
  this->_animator->SetTrigger(Base::ShowHash);
  _clearScoreEndLevelSequence->Init([this] { OnStarFilled(); });
  const auto scores = Orvalis::ServiceLocator::GetService<GameScoreSystem>();
  _score->SetText(StringExtensions::GetAmountDecimal(scores->CurrentScore().Value()));
  const int coins = scores->CoinsEarnedForLevel();
  _levelCoins->SetActive(coins > 0);
  _levelCoinsText->SetText("+" + StringExtensions::GetAmountDecimal(coins));
}

template <class Base>
void ClearScoreScreen<Base>::OnIdleEvent() {
  Base::OnIdleEvent();
  _clearScoreEndLevelSequence->Play(this->_starsCount, [this] { this->Base::UpdateButtonsState(); });
}

template <class Base>
void ClearScoreScreen<Base>::OnAddStartEvent() {
  if (this->_currentStars < Base::kMaxStars) ++this->_currentStars;
}

template <class Base>
void ClearScoreScreen<Base>::OnAddStartRvEvent() {
  this->CountStarFromVideo();
  _clearScoreEndLevelSequence->FillNextStar();
}

template <class Base>
void ClearScoreScreen<Base>::OnCloseClicked() {
  _clearScoreEndLevelSequence->Finish(this->_starsCount);
  Base::OnCloseClicked();
}

template class ClearScoreScreen<LevelWonScreen>;
template class ClearScoreScreen<PiggyBankLevelWonScreen>;

void ClearScoreLevelWonScreen::OnStarFilled() {
  if (!_rvClicked && !_isClosed) OnAddStartEvent();
}

void ClearScoreLevelWonScreen::DEBUG_PlayScoreToStarsAnim() {
  _clearScoreEndLevelSequence->DEBUG_Reset();
  OnIdleEvent();
}

void ClearScoreBonusFruitLevelWonScreen::Build(Node& root) {
  ClearScoreLevelWonScreen::Build(root);
  _rewardCoinsCount = look::Amount(*_body, "icons/coin", "");
}

void ClearScoreBonusFruitLevelWonScreen::OnInit() {
  using BonusFruitLevels::BonusFruitLevelsFeature;
  ClearScoreLevelWonScreen::OnInit();
  // A bonus level has no number of its own.
  _params->SetTerm("ID_BONUS_LEVEL");
  const Ref<BonusFruitLevelsFeature> feature = BonusFruitLevelsFeature::Current();
  if (!feature) return;
  // The win has recorded them as due, for the town to pay.
  _rewardCoinsCount->SetText(std::to_string(feature->Reward()));
}

void ClearScorePiggyBankLevelWonScreen::Build(Node& root) {
  ClearScoreScreen::Build(root);
  BuildPigs(*_body);
}

void ClearScorePiggyBankLevelWonScreen::InitPiggyBank(PiggyBankFeature& feature, Action buyCallback) {
  PiggyBankLevelWonScreen::InitPiggyBank(feature, std::move(buyCallback));
  ShowPig(0);
}

void ClearScorePiggyBankLevelWonScreen::OnStarFilled() {
  OnAddStartEvent();
  AddPiggyStars();
}

void ClearScorePiggyBankLevelWonScreen::OnAddStartRvEvent() {
  ClearScoreScreen::OnAddStartRvEvent();
  PayStarFromVideo();
  ++_currentIdle;  // The pigs keep their count.
}
