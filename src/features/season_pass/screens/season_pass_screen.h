#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/tuning/icon_tables.h"
#include "economy/rewards/reward_definition.h"
#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Image;
class Label;
class RewardGiverWithBlackCurtain;
class ScrollRectEnsureVisible;
class ScrollView;
class SeasonPassBar;
class SeasonPassConfigNRewards;
class SeasonPassData;
class TutorialActionObserverButtonClick;
class TutorialUIElement;
class TutorialActionObserverWaitForAnimationEnd;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage
namespace Halvex::Data::Remote::Config::Model {
struct RCM_SeasonPassConfig;
}

// One reward of a chest's contents.
class SeasonPassChestRewardInfoSlot : public Component {
 public:
  static SeasonPassChestRewardInfoSlot& AddTo(Node& parent);
  Ref<Image> Icon() const { return _icon; }
  Ref<Label> Text() const { return _text; }
  // The reward's name.
  Ref<Label> TextLoc() const { return _textLoc; }

 private:
  Ref<Image> _icon;
  Ref<Label> _text;
  Ref<Label> _textLoc;
};

// A tier's reward on one track: shown, locked or claimed, and claimed by a tap while it is available. A tap
// on one that cannot be claimed opens a balloon that says why, or what its chest holds.
class SeasonPassSlot : public Component {
 public:
  enum class SlotState { UNAVAILABLE = 0, AVAILABLE = 1, CLAIMED = 2 };
  // The tier, whether it is free, and what to call when its rewards have been given.
  using GiveRewardsAction = std::function<void(int index, bool free, Action onRewardsGiven)>;

  void Build(Node& root, bool premium);
  void Init(SeasonPassData& data, const IconRewardsData& iconRewards, const IconChestsData& iconChests,
            const std::vector<RewardDefinition>& rewards, ChestSettings::ChestType chestType,
            GiveRewardsAction giveRewardsAction, std::function<void(int)> scrollUpAfterRewardClaimedAction,
            SlotState slotState, int level, int rewardsCount);

  void OnClick();
  void OnRewardGiven();
  // Animation events.
  void OnCollectAnimationDone();
  void ToggleBalloonVisibility();
  // Any tap on the screen.
  void OnPlayerClick();
  void ConvertToAvailable();
  // Unlocked by the pass, and yet out of reach.
  void ConvertToUnlocked();
  void EnableTutorial();

  int Level() const { return _level; }
  SlotState GetSlotState() const { return _slotState; }
  Ref<Node> Button() const { return _myButtonNode; }

 private:
  void ShowReward(Ref<Image> image, Ref<Label> label, const RewardDefinition& reward,
                  const IconRewardsData& iconRewards);
  bool IsClosingBalloon() const;

  Ref<Animator> _myAnimator;
  Ref<UiPackage::UiButton> _myButton;
  Ref<Node> _myButtonNode;
  Ref<TutorialUIElement> _myTutorialUIElement;
  Ref<TutorialActionObserverButtonClick> _myTutorialActionObserverButtonClick;
  Ref<TutorialActionObserverWaitForAnimationEnd> _myTutorialActionObserverWaitForAnimationEnd;
  Ref<Image> _rewardIcon;
  Ref<Image> _rewardChestIcon;
  Ref<Label> _rewardText;
  Ref<Node> _checkmark;
  Ref<Node> _lock;
  std::vector<Ref<Node>> _chestRewardInfoGridLayoutGroup;
  bool _premium = false;
  Ref<Node> _firstSlotWithNoAds;
  Ref<Node> _firstSlotWithoutNoAds;
  Ref<Node> _normalReward;
  Ref<Node> _chestReward;
  std::vector<Ref<Node>> _contentBallons;
  std::vector<Ref<Node>> _textBallons;
  std::vector<Ref<Node>> _textBalloonNoPremiumTexts;
  std::vector<Ref<Node>> _textBallonNoReachedTexts;
  GiveRewardsAction _giveRewardsAction;
  std::function<void(int)> _scrollUpAfterRewardClaimedAction;
  SeasonPassData* _data = nullptr;  // The service's, which outlives every screen.
  SlotState _slotState = SlotState::UNAVAILABLE;
  int _level = 0;
  bool _isChest = false;
  int _rewardsCount = 0;
};

// The bank's slot on one track: the coins it holds, explained in a balloon. The season's end pays it.
class SeasonPassSlotBank : public Component {
 public:
  void Build(Node& root, bool premium);
  void Init(const SeasonPassData& data, int safeCoinsPerStar, int bonusCoins);
  void UpdateSprites(const SeasonPassData& data, bool allRewardsUnlocked, bool isPremium);
  void OnClick();
  void ToggleBalloonVisibility();
  void OnPlayerClick();

 private:
  Ref<Animator> _myAnimator;
  Ref<UiPackage::UiButton> _myButton;
  Ref<Node> _lock;
  Ref<Label> _coinsLbl;
  Ref<Label> _minCoinsLbl;
  bool _isPremiumSlot = false;
  Ref<Node> _textBalloon;
  Ref<Label> _textBallonLabel;
  Ref<Node> _contentBalloon;
  Ref<Node> _bonusObj;
  Ref<Label> _bonusLbl;
  SeasonPassSlot::SlotState _slotState = SeasonPassSlot::SlotState::UNAVAILABLE;
};

// The row below the last tier.
class SeasonPassBank : public Component {
 public:
  void Build(Node& root);
  void Init(const SeasonPassData& data, bool available, bool isPremium, int safeFreeCoinsPerStar,
            int safePremiumCoinsPerStar, int safeFreeMinCoins, int safePremiumMinCoins, bool premiumClaimed);
  void OnPremiumActivated(bool allRewardsUnlocked, bool premiumClaimed);
  void OnPlayerClick();

 private:
  void UpdateSprites(bool allRewardsUnlocked, bool premiumClaimed);

  Ref<SeasonPassSlotBank> _freeSlot;
  Ref<SeasonPassSlotBank> _premiumSlot;
  Ref<Image> _tier;
  std::string _progressBarPremiumSprite = "season/bank_premium";
  std::string _progressBasicSprite = "season/bank";
  const SeasonPassData* _data = nullptr;
  bool _isPremium = false;
};

// Relays the end of a row's unlock animation.
class SeasonPassTierAnimatorHandler : public Component {
 public:
  void Init(Action unlockFinished) { _unlockFinished = std::move(unlockFinished); }
  void UnlockEvent() { CallIfSet(_unlockFinished); }

 private:
  Action _unlockFinished;
};

// One tier: its part of the bar, its badge, its two slots and, on one row at most, a button that unlocks it
// for a video.
class SeasonPassTier : public Component {
 public:
  void Build(Node& root);
  // Answers whether one of its slots is available.
  bool Init(SeasonPassData& data, const IconRewardsData& iconRewards, const IconChestsData& iconChests,
            const std::vector<RewardDefinition>& freeRewards, ChestSettings::ChestType freeChestType,
            const std::vector<RewardDefinition>& premiumRewards, ChestSettings::ChestType premiumChestType,
            bool bankUnlocked, SeasonPassSlot::GiveRewardsAction giveRewardsAction,
            std::function<void(int)> scrollUpAfterRewardClaimedAction, int level, int rewardsCount,
            bool showUnlockRv, std::function<void(SeasonPassTier&)> unlockRvCallback);
  SeasonPassSlot::SlotState GetSlotState(const SeasonPassData& data, int level, bool premium) const;

  void OnPremiumActivated();
  void OnPremiumClaimed();
  void OnPlayerClick();
  void ConvertToAvailable(float delay);
  void OnUnlockRVTier(float animationDuration);
  void EnableTutorial();

  SeasonPassSlot& FreeSlot() const { return *_freeSlot; }
  SeasonPassSlot& PremiumSlot() const { return *_premiumSlot; }
  int Level() const { return _level; }

 private:
  void OnUnlockRvCallback();
  void OnUnlockFinished();
  Task<> ConvertToAvailableRoutine(float delay);
  void ShowReachedBadge();

  Ref<Image> _progressBar;
  Ref<Image> _progressBarSprite;
  Ref<Image> _progressBatch;
  // The pictures of a reached badge, and of the bar frame once the premium perks are on.
  std::string _progressBatchReachedSprite = "season/badge_reached";
  std::string _progressBatchReachedPremiumSprite = "season/badge_premium";
  Color _progressBarPremiumSprite = Color::Hex(0xf062c8);
  Ref<Label> _progressBatchNumber;
  Ref<Node> _progressBatchStar;
  Ref<SeasonPassSlot> _freeSlot;
  Ref<SeasonPassSlot> _premiumSlot;
  Ref<Node> _unlockButtonItem;
  Ref<UiPackage::RvButton> _unlockRv;
  Ref<Animator> _unlockButtonAnimator;
  Ref<SeasonPassTierAnimatorHandler> _unlockAnimatorHandler;
  int _playerLevel = 0;
  int _level = 0;
  std::function<void(SeasonPassTier&)> _unlockRvCallback;
  SeasonPassData* _data = nullptr;
};

// The running season as a list of its tiers, then the bank, under a header with its title, its time left
// and the premium pass.
class SeasonPassScreen : public UiPackage::UiScreen {
 public:
  using Config = Halvex::Data::Remote::Config::Model::RCM_SeasonPassConfig;

  void Build(Node& root);
  void Init(SeasonPassData& data, const IconRewardsData& iconRewards, const IconChestsData& iconChests,
            const SeasonPassConfigNRewards& seasonPassConfigNRewards, const Config& settings,
            bool allRewardsUnlocked, const std::string& seasonTitle, int showUnlockRVPercentage,
            SeasonPassSlot::GiveRewardsAction giveRewardsAction, Action buyPassAction, Action closeAction,
            Action infoAction, Action closeAndExpiredAction,
            std::function<void(SeasonPassTier&)> unlockRVTier);

  void AnimateRewards(const std::vector<RewardDefinition>& rewards, Action animFinished);
  void OnPurchaseSeasonPassPremium();
  void OnRewardGiven(int index, bool free);
  void OnRewardClaimed(int index);
  void ToggleScrollRect(bool enabled);
  void UnlockRVTier(SeasonPassTier& tier, float animationDuration);
  // Null past the last row.
  Ref<SeasonPassTier> GetTier(int index) const;
  int TierIndex(const SeasonPassTier& tier) const;
  void PlayTutorialScrollAnimation();

 protected:
  void OnUpdate() override;
  void OnRemove() override;

 private:
  void ShowRemainingTime();
  void ShowBankState();
  void CenterOn(const Node& row, float duration, Curve curve, Action arrived = nullptr);
  Task<> CenterOnFocusRow(Ref<Node> row);
  Task<> TutorialScrollRoutine();

  Ref<UiPackage::UiButton> _buyPremiumButton;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _infoButton;
  Ref<Node> _tierParent;
  Ref<Node> _premiumTitleBar;
  std::vector<Ref<Label>> _titleText;
  Ref<Label> _timerText;
  Ref<ScrollRectEnsureVisible> _scrollRectEnsure;
  Ref<ScrollView> _scrollRect;
  Ref<RewardGiverWithBlackCurtain> _rewardGiver;
  float _tutorialScrollAnimationDuration = 4;
  float _tutorialScrollAnimationInitialWaitDuration = 1;
  Curve _tutorialScrollAnimationCurve;
  float _scrollUpAfterClaimRewardDuration = 1;
  Ref<SeasonPassBar> _seasonPassBar;
  Ref<SeasonPassBar> _seasonPassBarPremium;
  Ref<Node> _seasonBasicIcon;
  Ref<Image> _basicBankImage;
  std::string _basicBank = "season/bank";
  std::string _premiumkBank = "season/bank_premium";
  std::vector<Ref<Node>> _tiers;
  Ref<SeasonPassBank> _bank;
  SeasonPassData* _data = nullptr;  // The service's, which outlives every screen.
  Action _closeAction;
  Action _closeAndExpiredAction;
  Action _buyPassAction;
  Action _infoAction;
  bool _allRewardsUnlocked = false;
  int _seasonLength = 0;  // Seconds, as the season will run from its welcome.
  Subscription _updateTimerDisposable;
  TaskHandle _scrollRoutine;
};
