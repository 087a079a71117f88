#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/events/events_screen.h"
#include "economy/main_screen/tooltips/tooltip.h"
#include "economy/rewards/reward_definition.h"
#include "engine/async/task.h"
#include "ui/screens/ui_screen.h"

class Animator;
class ChallengeBase;
class HapticManager;
class IconChestsData;
class IconRewardsData;
class Image;
class Label;
class MainScreen;
class QuestsChallengeWrapper;
class QuestsData;
class QuestsFeature;
class QuestsScreen;
class QuestsTooltipComponent;
class QuestsTracking;
class RewardGiverWithBlackCurtain;
namespace UiPackage {
class UiButton;
}

// The quests' tooltip tuning.
struct QuestsTooltipsData : TooltipData {
  Ref<QuestsFeature> _questsFeature;  // Set by the feature.
};

// Puts the quests' tile on the events screen and their tooltip over the events tab, and opens the quests
// screen. It lives while the feature is enabled.
class QuestsUiController {
 public:
  QuestsUiController(QuestsFeature& feature, QuestsTracking& tracking);
  ~QuestsUiController() { DeInit(); }

  const Ref<QuestsTooltipComponent>& Tooltip() const { return _tooltip; }

  void ShowQuestsScreen();
  void DeInit();
  // Only animate: the feature has granted.
  void AnimateRewards(const std::vector<RewardDefinition>& rewards, Action onFinished);
  void AnimateFinalChestRewards(const std::vector<RewardDefinition>& rewards);

 private:
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);

  Ref<QuestsFeature> _feature;
  std::string _eventsTemplate;  // The events screen's tile.
  QuestsTooltipsData _tooltipData;
  Ref<class QuestsEventsButton> _eventsButton;
  Subscription _disposable;
  Ref<QuestsScreen> _questsScreen;
  Ref<QuestsTooltipComponent> _tooltip;
  std::function<void(const RewardDefinition&)> _giveReward;
  Action _giveFinalReward;
  std::function<const std::vector<RewardDefinition>&()> _getFinalReward;
  QuestsTracking* _tracking;  // The feature's, which outlives the controller.
};

// One quest on the quests screen. Its animator alone shows and hides the claim button.
class QuestsScreenSlot : public Component {
 public:
  static constexpr char kTemplate[] = "QuestsScreenSlot";
  static constexpr std::string_view CLAIMED = "claimed";
  static constexpr std::string_view COMPLETED = "completed";

  void Build(Node& root);
  void Init(std::shared_ptr<QuestsChallengeWrapper> quest, const IconRewardsData& iconRewardsData,
            std::function<void(const RewardDefinition&)> giveReward, Action onCompletePlaySFX);
  void OnClaim();
  // From the animation.
  void PlayQuestCompletedSFX() { CallIfSet(_onCompletePlaySFX); }
  void OnActivated() override;

 private:
  Ref<Image> _icon;
  Ref<Image> _progressBar;
  Ref<Label> _progressLabel;
  Ref<Image> _rewardIcon;
  Ref<Label> _rewardLabel;
  Ref<Label> _questLabel;
  Ref<Animator> _animator;
  Ref<UiPackage::UiButton> _claimButton;
  std::shared_ptr<QuestsChallengeWrapper> _myQuest;
  std::function<void(const RewardDefinition&)> _giveReward;
  Action _onCompletePlaySFX;
};

// The final chest, whose contents show in a balloon on a tap.
class QuestsScreenChest : public Component {
 public:
  void Build(Node& root);
  void Init(const IconRewardsData& iconRewardsData, const std::vector<RewardDefinition>& finalRewards);
  void OnClick();
  // Bound to the chest's animation; nothing to do here.
  void ToggleBalloonVisibility() {}

  void OnFrame() override;

 private:
  Ref<UiPackage::UiButton> _myButton;
  Ref<Animator> _myAnimator;
  Ref<Node> _chestRewardTransform;
  std::vector<Ref<Node>> _rows;
};

// The quests, the time left, and the final chest with its own bar.
class QuestsScreen : public UiPackage::UiScreen {
 public:
  static constexpr std::string_view COMPLETED = "completed";
  static constexpr std::string_view CLAIMED = "claimed";
  static constexpr std::string_view EXPIRED = "expired";

  void Build(Node& root);
  void Init(const std::vector<std::shared_ptr<QuestsChallengeWrapper>>& quests,
            std::function<void(const RewardDefinition&)> giveReward, Action giveFinalReward, QuestsData& data,
            const std::vector<RewardDefinition>& finalRewards, QuestsTracking& questsTracking);
  static std::vector<std::shared_ptr<QuestsChallengeWrapper>> OrderChallenges(
      std::vector<std::shared_ptr<QuestsChallengeWrapper>> quests);
  void UpdateTimer();
  void OnCloseButtonPressed();
  void AnimateFinalChestRewards(const std::vector<RewardDefinition>& rewards);
  void AnimateRewards(const std::vector<RewardDefinition>& rewards, Action onFinished);
  void PlayQuestCompletedSFX();
  // From the animation.
  void PlayChestUnlockedSFX();

 protected:
  void OnRemove() override { _updateTimerDisposable = {}; }

 private:
  Ref<Node> _slotParent;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<Label> _timerText;
  Ref<Image> _generalQuestProgressBar;
  Ref<Label> _generalQuestProgressBarLabel;
  Ref<UiPackage::UiButton> _generalQuestClaimButton;
  Ref<Animator> _animator;
  Ref<RewardGiverWithBlackCurtain> _rewardGiver;
  Ref<QuestsScreenChest> _chest;

  const IconRewardsData* _iconRewardsData = nullptr;
  const IconChestsData* _iconChestsData = nullptr;
  QuestsData* _data = nullptr;  // The feature's save record, which outlives the screen.
  QuestsTracking* _questsTracking = nullptr;
  bool _chestUnlocked = false;
  bool _questCompletedSFXPlayed = false;
  Subscription _updateTimerDisposable;
  std::vector<Ref<Node>> _slots;
};

// The quests' tile on the events screen, with how many are done.
class QuestsEventsButton : public EventsButton {
 public:
  static constexpr char kTemplate[] = "QuestsEventsButton";

  void Build(Node& root);
  void Init(const std::vector<std::shared_ptr<QuestsChallengeWrapper>>& quests, Action onOpen);
  void SetButton() override { SetProgress(); }
  void SetProgress();

 private:
  Ref<Label> _progressLabel;
  Ref<Image> _barFill;
  std::vector<std::shared_ptr<QuestsChallengeWrapper>> _quests;
};

// The bubble over the events tab that fills the bar of the quest that has just advanced.
class QuestsTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "QuestsTooltip";

  void Build(Node& root);
  void SetData(std::shared_ptr<ChallengeBase> challenge, Action openQuestsScreen, Action onToolTipShown);
  void Show() override;
  Task<> AnimateProgress();

 private:
  float _animationTime = 1;
  Ref<Image> _progressBar;
  Ref<Label> _progressLabel;
  Ref<Label> _questLabel;
  std::shared_ptr<ChallengeBase> _currentChallenge;
  Ref<HapticManager> _hapticManager;
  Action _openQuestsScreen;
  Action _onToolTipShown;
};

// Shows the quests' bubble when the quests command asks, and only then.
class QuestsTooltipComponent : public TooltipComponent {
 public:
  Ref<MainScreen> GetMainScreen();
  void SetData(const QuestsTooltipsData& data, Action tooltipClicked);
  const QuestsTooltipsData& GetData() const { return _questsTooltipsData; }
  void UpdateVisibility(bool isInMainScreen);
  void ForceShowTooltip();
  Task<> ShowTooltip(float timeShown);
  // Forgets the step that waits to be shown, and takes the bubble away.
  void DropAnnouncement();
  static bool IsHomeClear();
  bool CanShowNow() const;

  void OnDestroyed() override;

 protected:
  void SetDataBeforeShow() override;

 private:
  Subscription _screenChangeDisposable;
  Action _tooltipClicked;
  Ref<MainScreen> _mainScreen;
  QuestsTooltipsData _questsTooltipsData;
  TaskHandle _showing;
  std::shared_ptr<ChallengeBase> _announced;  // Until its bubble has been shown in full.
};
