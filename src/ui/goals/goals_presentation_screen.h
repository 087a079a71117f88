#pragma once

#include "engine/async/event.h"
#include "ui/goals/goals_ui.h"
#include "ui/screens/ui_screen.h"

class Animator;
class PushButton;

// Shows a level's goals before play, until it is tapped or its clip has run out.
class GoalsPresentationScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // A tap calls `onInput` instead of letting the goals slide out.
  void Init(const GoalList& goals, Action onAnimationFinished, Action onInput);
  void OnStarted() override;
  // The end of the hide clip.
  void OnGoalsAnimationEnds();

 private:
  void OnShow() override;
  void OnRemove() override { _goalsUI->Deinit(); }

  Ref<PushButton> bgButton;
  Ref<GoalsUi> _goalsUI;
  Ref<Animator> _animator;
  Action _onAnimationFinished;
  Action _onInput;
};
