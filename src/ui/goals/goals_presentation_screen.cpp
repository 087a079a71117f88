/*
 * Shows a level's goals on a card and reports how the showing ended, either by a tap or by the
 * clip running out. Init supplies a callback for each, and whichever end comes first clears the
 * other's, so at most one of them is called per Init. The show state leads into the hide state by
 * itself, and the hide clip's last event reports the end.
 */
#include "ui/goals/goals_presentation_screen.h"

#include "core/player/player_data.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"

namespace {

constexpr std::string_view kShowState = "GoalPresentation_show";
constexpr std::string_view kHideState = "GoalPresentation_hide";

}  // namespace

void GoalsPresentationScreen::Build(Node& root) {
  const look::Widget screen = look::Screen(root);
  const look::Widget shade = look::Backdrop(screen, 0.6f);
  const look::Widget slide = look::Group(screen, "Slide").Fill();
  const look::PopupParts card = look::PopupWindow(slide, "ID_LEVEL_LPLEVEL");
  card.close.Hidden();
  look::Heading(card.body, "ID_GOALS");
  _goalsUI = GoalsUi::AddChild(look::Well(card.body, {look::kPopupContentWidth, 290}), {740, 240});
  look::Caption(card.window, "ID_TAP_TO_CONTINUE").Straddle(anchor::Bottom, 0, 70);
  bgButton = look::TapArea(screen, "Continue");

  _animator = root.Add<Animator>();
  _animator->State("Waiting");
  _animator->State(kShowState, Clip(1.9f).Add(clips::FadeIn(shade))).Then(kHideState);
  _animator->State(kHideState, clips::SlideOut(slide, {0, 1500, 0}, 0.3f)
                                   .Add(clips::FadeOut(shade, 0.3f))
                                   .Event(0.3f, *this, &GoalsPresentationScreen::OnGoalsAnimationEnds));
}

void GoalsPresentationScreen::Init(const GoalList& goals, Action onAnimationFinished, Action onInput) {
  // Both endings hide the tap area, so a reused screen needs it back.
  bgButton->GetNode().SetActive(true);
  _onAnimationFinished = std::move(onAnimationFinished);
  _onInput = std::move(onInput);
  _goalsUI->Init(goals);
}

void GoalsPresentationScreen::OnStarted() {
  UiScreen::OnStarted();
  bgButton->AddListener([this] {
    bgButton->GetNode().SetActive(false);
    // The clip may still reach its end after a tap, and must then find nothing to call.
    _onAnimationFinished = nullptr;
    // The member is emptied before the call, so the callback runs once and may itself set up the
    // screen anew.
    CallIfSet(std::exchange(_onInput, nullptr));
  });
}

void GoalsPresentationScreen::OnShow() {
  _goalsUI->Show();
  _animator->Play(kShowState);
  if (PlayerData::Current().GetPlayerProgressionData().CurrentLevel() != 1) {
    AD::DelayOpenPlaque(ADName::game_fail, 1);
  }
}

void GoalsPresentationScreen::OnGoalsAnimationEnds() {
  bgButton->GetNode().SetActive(false);
  // From here a tap can no longer report a second ending while the screen closes.
  _onInput = nullptr;
  CallIfSet(std::exchange(_onAnimationFinished, nullptr));
}
