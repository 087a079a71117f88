/*
 * Draws the number of shots left and animates its changes. One label holds the number last shown,
 * another the new one, and an animator rolls from the first to the second. SetMoves is where a
 * change ends up, whether it comes from the level snapshot through SetRemainingMoves or from the
 * controller's counting routine. From kUnlimitedMoves on, the infinity icon replaces both labels.
 */
#include "ui/hud/moves_ui.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/controller/level_snapshot.h"
#include "level/level_messages.h"
#include "look/clips.h"
#include "look/kit.h"

namespace {

constexpr float kFastChangeSeconds = 0.2f;

// The old number drops away while the new one springs in.
Clip Roll(Node& leaving, Node& coming, float seconds) {
  // The old number is gone after 60% of the clip: at 0.32 seconds that is 0.192, so the end of the
  // spring shows the new number alone.
  return Clip()
      .Active(leaving, {{0, true}, {seconds * 0.6f, false}})
      .Offset(leaving, {{0, Vec3(0)}, {seconds * 0.6f, {0, -50, 0}, Ease::InQuad}})
      .Alpha(leaving, {{0, 1}, {seconds * 0.6f, 0, Ease::OutQuad}})
      .Scale(coming, {{0, 0.3f}, {seconds, 1, Ease::OutBack}});
}

}  // namespace

void MovesUi::Build(Node& root) {
  const look::Widget face = look::Box(root, UiRect::Of(root).Size(), look::GlossyBox(look::Purple));
  look::Title(face, "ID_HUD_MOVES", 38).At(0, -48);
  const look::Widget number = look::Group(face, "Number", {190, 110}).At(0, 26);
  textRootTransform = number;
  const look::Widget leaving = look::Group(number, "Leaving").Hidden();
  const look::Widget coming = look::Group(number, "Coming");
  _movesText = look::Title(leaving, "", 96);
  _movesTextNext = look::Title(coming, "", 96);
  _infiniteSprite = look::Icon(number, "hud/infinity", 140).Named("Infinity").Hidden();

  _movesAnimator = root.Add<Animator>();
  _movesAnimator->SetDefault(SpeedMultiplier, 1);
  _movesAnimator->State("Idle");
  _movesAnimator->State("Change", Roll(leaving, coming, 0.32f)).OnTrigger(UpdateCounter);
  _movesAnimator->State("FastChange", Roll(leaving, coming, kFastChangeSeconds))
      .OnTrigger(UpdateCounterFast)
      .SpeedParameter(SpeedMultiplier);
  _movesAnimator->State("Punch", clips::Bump(face)).OnTrigger(Punch);
}

void MovesUi::OnStarted() {
  using GlobalGameMessages::GameplayMessages::MultiLevelRoomTransitionMessage;
  Own(broker::Subscribe<MultiLevelRoomTransitionMessage>(
      [this](const MultiLevelRoomTransitionMessage& message) {
        // A room transition hides the sign at its start; at its end the sign returns if the count
        // is still unlimited.
        _infiniteSprite->SetActive(!message.isStarting && _moves >= kUnlimitedMoves);
      }));
}

int MovesUi::SetRemainingMoves(bool animated) {
  const int moves = LevelSnapshot::Get().RemainingMoves();
  SetMoves(moves, animated);
  return moves;
}

void MovesUi::SetMoves(int moves, bool animated) {
  _moves = moves;
  const bool unlimited = moves >= kUnlimitedMoves;
  _infiniteSprite->SetActive(unlimited);
  _movesText->GetNode().SetActive(!unlimited);
  _movesTextNext->GetNode().SetActive(!unlimited);
  if (unlimited) return;

  // The former new number becomes the old one before it is overwritten. From 12 to 11 the labels
  // then read 12 and 11; without animation the second call makes both 11.
  ActualizeMovesLabels();
  _movesTextNext->SetText(std::to_string(moves));
  if (!animated) return ActualizeMovesLabels();
  if (_currentTrigger == UpdateCounterFast) KeepUpWithFastChanges();
  PlayMovesChangedAnimation();
}

void MovesUi::KeepUpWithFastChanges() {
  const float sinceLast = std::max<float>(frame::Time() - _lastMoveSetTime, 0.001f);
  // Changes that come quicker than the clip lasts speed it up: 0.05 seconds apart gives 0.2 / 0.05
  // = 4 times. Slower ones play at 1, and the floor of 0.001 keeps the division from zero.
  _movesAnimator->SetFloat(SpeedMultiplier, std::max(kFastChangeSeconds / sinceLast, 1.f));
  _lastMoveSetTime = frame::Time();
}

void MovesUi::ActualizeMovesLabels() { _movesText->SetText(_movesTextNext->GetText()); }

void MovesUi::PlayMovesChangedAnimation() { _movesAnimator->SetTrigger(_currentTrigger); }

void MovesUi::SetPunchEffect() { _movesAnimator->SetTrigger(Punch); }

void MovesUiController::Init(Ref<MovesUi> movesUi) {
  _movesUi = movesUi;
  SetRemainingMoves();
}

Task<> MovesUiController::AddBallsAnimatedRoutine(int moves, float ballDelay) {
  // The routine is its caller's, and may outlast both this controller and the widget.
  const Ref<MovesUi> counter = _movesUi;
  // Fixed at the start, so each step sets an absolute number: 3 moves on top of 2 show 3, 4, 5.
  const int start = counter->Moves();
  for (int added = 1; added <= moves && counter; ++added) {
    counter->SetMoves(start + added, false);
    co_await Seconds(ballDelay);
  }
  co_await NextFrame();
}
