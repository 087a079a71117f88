#pragma once

#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "ui/goals/goals_ui.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Label;
class RewardsUIHandler;

namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Relays the events of a won screen's clips.
class LevelWonHandlerAnimation : public Component {
 public:
  void Init(Action showContinue, Action starAdded, Action starIdle, Action piggyHide);

  void AddStartEvent() { CallIfSet(_starAdded); }
  void IdleEvent() { CallIfSet(_starIdle); }
  void HideEvent() { CallIfSet(_piggyHide); }
  void ShowContinueButtonEvent() { CallIfSet(_showContinue); }

 private:
  Action _starAdded;
  Action _starIdle;
  Action _piggyHide;
  Action _showContinue;
};

// The base of every level-won screen: the level, its goals, its stars, the two video offers and the way on.
// The one that is shown by default is ClearScoreLevelWonScreen.
class LevelWonScreen : public UiPackage::UiScreen {
 public:
  static constexpr int kMaxStars = 3;
  static constexpr std::string_view ShowHash = "show";

  // `levelNumber` is the player's level, which is already past the won one. Whoever gives `buttonCallback`
  // closes the screen.
  void Init(const GoalList& goalDefs, int levelNumber, int starsCount, Action buttonCallback);
  void SetupButtons(bool hideRvs);
  void OnGetStarRVClicked();
  void OnDoubleStarRVClicked();

 protected:
  // For Build: the popup with its ribbon and buttons. The subclass fills the body and gives the animator its
  // states.
  look::PopupParts BuildFrame(Node& root);

  void CountStarFromVideo();
  // The level that was won.
  int LevelNumber() const { return _levelNumber; }

  virtual void OnCloseClicked();
  virtual void ShowStars();
  virtual void UpdateButtonsState();
  virtual void OnAddStartRvEvent();
  virtual void OnAddStartEvent();
  virtual void OnIdleEvent() {}
  virtual void OnHideEvent() {}
  virtual void OnInit() {}
  void OnShow() override;
  void OnRemove() override;

  // Set in the template.
  Ref<GoalsUi> _goalUI;  // Optional.
  Ref<UiPackage::UiButton> _playButton;
  Ref<UiPackage::RvButton> _rvGetStarsButton;
  Ref<UiPackage::RvButton> _rvDoubleStarsButton;
  Ref<UiPackage::UiButton> _tapToContinueButton;
  std::vector<Ref<Animator>> _starsAnimator;
  float _starsDelay = 0.3f;
  Ref<Animator> _animator;
  Ref<LevelWonHandlerAnimation> _wonHandlerAnimation;  // Optional.
  Ref<Label> _params;                                  // Has the parameter "LEVEL".
  Ref<Label> _x2StarsText;
  bool _showTopBarOnStart = true;
  Ref<RewardsUIHandler> _rewardsUIHandler;  // Optional.

  int _currentStars = 0;
  int _currentIdle = 0;
  int _starsCount = 0;
  bool _isClosed = false;
  bool _rvClicked = false;

 private:
  Task<> AddStarFromVideo();
  void ShowTopBar();

  Action _buttonCallback;
  int _levelNumber = 0;
  Subscription _delayDisposable;
};
