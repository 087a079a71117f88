#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/main_screen/panels/play_panel.h"
#include "ui/screens/ui_screen.h"

class CoinsPanel;
class HomeStarBar;
class LivesPanel;
class NoAdsTooltip;
class RewardDefinition;
class RewardsAnimator;
class TweenGroup;

namespace ZUVududo {
class MBTweenAnimation;
}

// The home screen: the top bar, the star bar under it, the play panel, the features' buttons and the queue of
// their popups. Its panels' tweens hide them when played forward.
class MainScreen : public UiPackage::UiScreen {
 public:
  static Event<>& OnShowOnlyCoins();

  void Build(Node& root);
  virtual void Init(Action playButtonCallback, Action settingsButtonCallback);
  virtual void Deinit();
  // Runs the waiting popups after the delay, then the tooltips.
  void ExecuteCommandQueue(float delay);
  // Whether a waiting popup may open now: the player is on this screen with nothing over it (the exit panel
  // included), is not on the way to a level, and is not busy with something of their own. What the player
  // asked for comes first.
  virtual bool IsFreeForPopups() const;

  virtual void HideTopPanel();
  virtual void ShowOnlyCoins(bool showPlusButton);
  // The panels below the top bar, the star bar first.
  virtual void RestartTopPanel();
  virtual void RewindTopPanel();
  virtual void ForwardTopPanel();
  virtual void ShowTopPanel();
  void ShowTopBar(bool active, bool showPlusButton);
  void ShowPlusButton(bool show);
  void ShowTopCenterArea(bool active);
  void HideAllButtons();
  void ShowAllButtons();
  void RestorePanels();
  void ShowFade(bool fadeIn);
  void ShowBgAndTopBar(bool show, bool showTopBar, bool showPlusButton);
  void PlayPlayButtonAnimation(bool active) { _playPanel->PlayButtonAnimation(active); }

  void OpenShop(Action onShopAnimFinished = nullptr);
  void OpenEvents(Action onEventsAnimFinished = nullptr);
  // Closes the shop and the events screen.
  void HidePanels();
  // Instantiates a feature's button into one of the two columns.
  Ref<Node> AddButton(std::string_view buttonTemplate, bool isLeft, bool firstSibling = false);
  // The two columns of the features' buttons, left first; slid off the screen while the buttons are hidden.
  std::array<Ref<Node>, 2> SideColumns() const { return {leftButtonParent, rigthButtonParent}; }
  // A badge shows the number of distinct keys that want it.
  void ShowEventsNotificationBadge(bool available, const std::string& key);
  void ShowShopNotificationBadge(bool available, const std::string& key);

  void SpawnCoins(int amount, Vec2 coinIconPosition, Action onCoinsAnimationFinished);
  // Only animates: the caller grants.
  void AnimateRewards(std::vector<RewardDefinition> rewards, Action onFinished);

  // These two do nothing without a star bar.
  void UpdateProgressBar();
  void UpdateStarBarStats(bool barCompleted);

  // Null if no live feature has built one.
  Ref<HomeStarBar> GetStarBar() const { return _starBar; }
  const Property<PlayPanel::PlayStates>& PlayState() const { return _playPanel->PlayState; }
  PlayPanel& GetPlayPanel() const { return *_playPanel; }
  CoinsPanel& GetCoinsPanel() const { return *_coinsPanel; }
  RewardsAnimator& GetRewardsAnimator() const { return *_rewardsAnimator; }
  TweenGroup& ShowHideAll() const { return *showHideAll; }

  void OnDestroyed() override { Deinit(); }

 protected:
  // For Build: has the node slide away by that much with the other panels.
  Ref<TweenPlayer> AddHidingPanel(Node& panel, Vec3 away);
  void OnRemove() override { Deinit(); }

  // What lies below the curtain.
  Ref<Node> _panels;
  bool _topPanelHidden = false;

 private:
  void BuildTopBar(Node& root);
  void OnPlayButton();
  void OnScreenActivated(Ref<UiScreen> screen);
  Task<> CommandsRoutine(float delay);
  Task<> FlyRewards(std::vector<RewardDefinition> rewards, Action onFinished);

  Ref<UiPackage::UiButton> _settingsButton;
  Ref<CoinsPanel> _coinsPanel;
  Ref<PlayPanel> _playPanel;
  Ref<LivesPanel> _livesPanel;
  Ref<ZUVududo::MBTweenAnimation> _blackCurtain;
  Ref<Node> _topCenterObject;
  Ref<TweenGroup> showHideAll;
  Ref<TweenPlayer> topBarAnimation;
  Ref<TweenPlayer> noAdsAnimation;
  Ref<HomeStarBar> _starBar;
  Ref<TweenPlayer> _starBarAnimation;
  Ref<Node> leftButtonParent;
  Ref<Node> rigthButtonParent;
  Ref<NoAdsTooltip> noAdsTooltip;
  Ref<RewardsAnimator> _rewardsAnimator;

  Action _playAction;
  bool _fadeState = false;
  // ShowOnlyCoins took the play panel away, and ShowAllButtons brings it back.
  bool _playPanelAwayForCoins = false;
  TaskHandle _commandsRoutine;
  SubscriptionGroup _disposable;
  std::set<std::string> _shopBadgeList;
  std::set<std::string> _eventBadgeList;
};
