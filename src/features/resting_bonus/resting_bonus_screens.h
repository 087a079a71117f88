#pragma once

#include <memory>

#include "core/flow/command_queue.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "ui/screens/ui_screen.h"

class Animator;
class HudController;
class Label;
class MainScreen;

namespace UiPackage {
class UiButton;
}

namespace RestingBonus {

class RestingBonusData;
class RestingBonusFeature;

// The stock of extra moves, on the play button and over the level's moves; it shows only while there are any.
class RestingBonusIndicator : public Component {
 public:
  void Build(Node& root);
  void SetMoves(int moves, bool plusLabel = true);

 private:
  Ref<Label> _moves;
  Ref<Node> _body;
};

// "We missed you": hands the moves earned away to the stock, and flies them to the play button.
class RestingBonusWelcomePopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(RestingBonusFeature& feature, Ref<RestingBonusIndicator> indicator, Ref<MainScreen> mainScreen,
            Action closeCallback);

  // The events of the closing clip.
  void LaunchProjectile();
  void ShowPlayButton();
  void CloseOutFinish();

 private:
  void UpdateIndicator();

  Ref<UiPackage::UiButton> _okButton;
  Ref<Label> _movesAmount;
  Ref<Label> _paramsManager;
  Ref<Animator> _animator;
  Ref<Node> _movesIcon;
  float _notificationOffset = 20;
  float _projectileTime = 1;
  Action _closeCallback;
  Ref<RestingBonusFeature> _feature;
  Ref<MainScreen> _mainScreen;
  Ref<RestingBonusIndicator> _indicator;
  SubscriptionGroup _timers;
};

// At a level's start: the stock rolls into the moves counter, one ball at a time.
class RestingBonusGameplayAnim : public Component {
 public:
  void Build(Node& root);
  void Init(int extraMoves, int moves, HudController& hud, Action animationDoneCallback);

  // The events of its clip.
  void OnAddBalls();
  void OnAnimationDone();

 private:
  Task<> AddBalls();
  void ShowIndicator();

  Ref<Label> _movesText;
  Ref<Animator> _animator;
  float _AddBallsTime = 2;
  Action _animationDoneCallback;
  Ref<HudController> _hudController;
  int _extraMoves = 0;
  int _totalMoves = 0;
};

// Shows the popup on the home screen when moves were earned away, and keeps the counter on the play button.
class ShowRestingBonusPresentationPopupCommand : public MainScreenCommand {
 public:
  explicit ShowRestingBonusPresentationPopupCommand(RestingBonusFeature& feature)
      : MainScreenCommand("restingBonus", 1), _feature(feature) {}
  ~ShowRestingBonusPresentationPopupCommand() override;

  bool CanExecute() override;
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override;
  void OnMainScreenSet() override;
  void OnMainScreenUnSet() override;

  Ref<RestingBonusFeature> _feature;
  Ref<RestingBonusWelcomePopup> _popup;
  Ref<RestingBonusIndicator> _indicator;
};

// Adds the stock to a level's moves as it starts, then takes one off the stock.
class ShowExtraMovesCommand : public CommandQueue::GamePlayCommand {
 public:
  explicit ShowExtraMovesCommand(RestingBonusFeature& feature)
      : GamePlayCommand("ShowExtraMovesCommand"), _feature(feature) {}

  bool CanExecute() override;
  bool ShouldDestroyAfterExecution() override { return false; }

 private:
  void OnExecute() override;
  void OnAnimationDone(int stock);

  Ref<RestingBonusFeature> _feature;
  Ref<RestingBonusGameplayAnim> _animation;
  int _totalMoves = 0;
};

void RegisterRestingBonusTemplates();

}  // namespace RestingBonus
