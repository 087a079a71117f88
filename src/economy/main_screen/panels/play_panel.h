#pragma once

#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

class Animator;
class CanvasGroup;
class GameScoreSystem;
class Label;
class MainScreen;
class TutorialSystem;
class TweenPlayer;

namespace UiPackage {
class UiButton;
}

// The level number on the play button, which flips to the next one after a win. It starts from 0, so its
// first showing flips too.
class LevelLabel : public Component {
 public:
  void Build(Label& label);
  void OnCreated() override;
  void Init();
  void SetCurrentLevelText();
  void UpdateLevelLabel();

  // Off, the number changes without the flip.
  bool doLevelAnimation = true;

 private:
  Ref<Label> _label;
  Ref<Animator> changeAnimation;
  Ref<TutorialSystem> _tutorialSystem;
  Ref<GameScoreSystem> _scoreSystem;
  float initialStarsAnimationDelay = 0.5f;
  float perStarAnimationDelay = 0.1f;
  float noStarsDelay = 0.3f;
  int currentLevelValue = 0;
  Subscription _timerDisposable;
};

// The bar at the foot of the main screen. It stays above the shop and the events screen, as their tabs.
class PlayPanel : public Component {
 public:
  enum class PlayStates { Shop = 0, CityMap = 1, Events = 2 };

  void Build(Node& root);
  void Init(Action playButtonCallback, Action shopButtonCallback, Action eventsButtonCallback);
  void Deinit();
  void SetState(PlayStates state);
  void SetMainScreen(Ref<MainScreen> mainScreen);
  void UnsetMainScreen();
  void SetAboveScreens(bool above);

  void ShowEventsNotificationBadge(int number);
  void ShowShopNotificationBadge(int number);
  void InteractableButtons(bool active);
  // Slides the bar in, or out.
  void PlayButtonAnimation(bool active);
  // While it is out, the shop and the events screen cannot be left by their tabs.
  bool IsIn() const { return _isIn; }
  // Shows the tooltips of the events button or those of the shop button, by turns.
  void ExecuteCommandQueue();
  void PauseCommandQueue(bool paused) { _pausedEventsCQ = paused; }

  Ref<UiPackage::UiButton> PlayButton() const { return _playButton; }
  Ref<UiPackage::UiButton> ShopButton() const { return _shopButton; }
  Ref<UiPackage::UiButton> EventsButton() const { return _eventsButton; }
  // Where features place their tooltips of the shop and events tabs, and their counters on the play button.
  Ref<Node> ShopTooltipAnchor() const { return _shopTooltipAnchor; }
  Ref<Node> EventsTooltipAnchor() const { return _eventsTooltipAnchor; }
  Ref<Node> PlayButtonNotifications() const { return _playButtonNotifications; }

  Property<PlayStates> PlayState{PlayStates::CityMap};

 private:
  Task<> TooltipCommandsRoutine(bool events);

  Ref<UiPackage::UiButton> _playButton;
  Ref<UiPackage::UiButton> _shopButton;
  Ref<UiPackage::UiButton> _eventsButton;
  Ref<Animator> _shopButtonAnimator;
  Ref<Animator> _eventsButtonAnimator;
  Ref<TweenPlayer> _playAnimation;
  Ref<CanvasGroup> _barInput;
  bool _isIn = true;
  Ref<Node> _notificationsEventsBadge;
  Ref<Node> _notificationsShopBadge;
  Ref<LevelLabel> _levelLabel;
  Ref<Node> _shopTooltipAnchor;
  Ref<Node> _eventsTooltipAnchor;
  Ref<Node> _playButtonNotifications;
  bool _pausedEventsCQ = false;
};
