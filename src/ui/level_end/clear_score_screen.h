/*
 * Builds a won screen's popup and takes it from its entrance to its close. OnInit triggers the
 * stars' pop-in, whose last event comes back through LevelWonHandlerAnimation as OnIdleEvent, and
 * that starts the throwing of points. The base is a template parameter, so its members need
 * `this->` or `Base::` to be found.
 */
#pragma once

// The members of ClearScoreScreen, for the file that instantiates it on a won screen's base.

#include "core/services/service_locator.h"
#include "core/utils/string_extensions.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/level_end/clear_score_end_level_sequence.h"
#include "ui/level_end/clear_score_level_won_screen.h"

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
  // UpdateButtonsState is overridden to do nothing, which keeps the buttons back while points fly.
  // The qualified call reaches the base's own version when the sequence is done.
  _clearScoreEndLevelSequence->Play(this->_starsCount, [this] { this->Base::UpdateButtonsState(); });
}

template <class Base>
void ClearScoreScreen<Base>::OnAddStartEvent() {
  // Only the count is kept here, as the sequence itself shows the star and plays its sound.
  if (this->_currentStars < Base::kMaxStars) ++this->_currentStars;
}

template <class Base>
void ClearScoreScreen<Base>::OnAddStartRvEvent() {
  this->CountStarFromVideo();
  _clearScoreEndLevelSequence->FillNextStar();
}

template <class Base>
void ClearScoreScreen<Base>::OnCloseClicked() {
  // The stars are settled before the base runs the callback, whose owner closes the screen.
  // _starsCount includes a star from a video, so that one shows full even when it was still
  // filling.
  _clearScoreEndLevelSequence->Finish(this->_starsCount);
  Base::OnCloseClicked();
}
