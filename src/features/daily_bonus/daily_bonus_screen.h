/*
 * Declares the parts of the daily bonus screen, from the whole list down to a single card.
 * DailyBonusScreen owns the sequence and the list's items, DailyBonusRewards owns today's cards
 * and counts the picks, and the components report upwards through callbacks only. The references
 * to nodes are empty until Build has run, and the data of a day is there only after Init.
 */
#pragma once

#include <functional>
#include <vector>

#include "economy/chests/chest_reward_item_ui.h"
#include "engine/animation/curve.h"
#include "features/daily_bonus/daily_bonus_data.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Graphic;
class IconRewardsData;
class Image;
class Label;
class ParticlesManager;
class ScrollRectEnsureVisible;
class ScrollView;
class DailyBonusRewards;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

using RewardsCallback = std::function<void(const std::vector<RewardDefinition>&)>;
using RewardCallback = std::function<void(const RewardDefinition&)>;

// Lets the player drag the list only while it is not scrolling itself.
class CanScrollRect : public Component {
 public:
  bool CanScroll() const { return _canScroll; }
  void SetCanScroll(bool canScroll);

 private:
  bool _canScroll = true;
};

// One day of the list: its number, its cards face down or the rewards that were claimed, and the bar that
// joins it to the day before.
class DailyBonusItem : public Component {
 public:
  using DailyStates = DailyBonusDayNRewards::DailyStates;
  static constexpr Vec2 kSize{900, 200};

  void Build(Node& root);
  // The current day is passed along with the item's own day, because the tag for tomorrow and the
  // filled bars depend on how far apart they are.
  void Init(int currentDay, int day, DailyStates state, const std::vector<RewardDefinition>& rewards,
            const IconRewardsData& iconRewardsData);
  void UpdateItemState(DailyStates state, const std::vector<RewardDefinition>& rewards,
                       const IconRewardsData& iconRewardsData);
  void UpdateRewardsClaimed(const std::vector<RewardDefinition>& list);
  // The seconds are the filling alone; a short fixed delay comes before it.
  void PlayPreviousBar(float seconds);
  void UpdatePreviousBar();
  void PlayNewDayReady();
  void PlayRewards();
  void PlayAlreadyClaimed();
  // The event of its "NewDayReady" clip: today turns into a day that has been claimed.
  void OnNewDayReadyChangeSprite();

  int Day() const { return _day; }

 private:
  Task<> FillBar(float seconds);
  void ShowCardGroup(const std::vector<Ref<Node>>& cards, Ref<Node> group, int rarity);
  void SetLook(Color background, Color number);

  Ref<Animator> _animator;
  Ref<Label> _dayNumberTextLoc;
  Ref<Label> _dayNumberText;
  Ref<Graphic> _dayBg;
  Color _dayCurrent;
  Color _dayPrevious;
  Color _dayNext;
  Color _dayCurrentColor;
  Color _dayPreviousColor;
  Color _dayNextColor;
  Ref<Image> _progressBarPrevious;
  Ref<Node> _cardsGoldParent;
  Ref<Node> _cardsSilverParent;
  Ref<Node> _cardsBronzeParent;
  std::vector<Ref<Node>> _cardsGold;
  std::vector<Ref<Node>> _cardsSilver;
  std::vector<Ref<Node>> _cardsBronze;
  // Runs in step with _claimedIcons and _claimedAmounts: the same index is the same card in all
  // three.
  std::vector<Ref<Node>> _cardsClaimed;
  std::vector<Ref<Image>> _claimedIcons;
  std::vector<Ref<Label>> _claimedAmounts;
  Ref<Node> _claimedObj;
  Ref<Node> _tomorrowObj;
  // Not owned. Null until Init or UpdateItemState, so UpdateRewardsClaimed may not be called
  // before them.
  const IconRewardsData* _iconRewardsData = nullptr;
  int _rewardsCount = 0;
  int _previousDay = 0;
  int _nextDay = 0;
  int _day = 0;
  // Kept so that UpdatePreviousBar can stop a bar that is still filling.
  TaskHandle _barRoutine;
};

// A card of the day, face down until the player turns it over; the one left over may be turned for a video.
class DailyBonusItemCard : public ChestRewardItemUI {
 public:
  static constexpr char kTemplate[] = "DailyBonusItemCard";

  void Build(Node& root);
  void SetupReward(const RewardDefinition& reward, const IconRewardData& icon, Vec3 position,
                   std::function<void(DailyBonusItemCard&)> cardClicked);
  void UpdateRarity(int rarity, bool isBack, bool updateFontColor);
  void StartAnimation(int rarity, Action finished);
  void ShowRvRoot();
  void HideRvRoot();
  void PlayHideCard();
  void PlayBackIdleScroll(int rarity);
  void PlayBackIdleReward(int rarity);
  void SetDestinationPos(Vec3 position) { _destinationPos = position; }
  // Called by an event of the "DailyFlip" clip while the card is edge-on: it colours the front,
  // then runs _flipFinished.
  void OnCardFlip() override;

  const RewardDefinition& RewardData() const { return _rewardData; }
  UiPackage::UiButton& CardButton() const { return *_cardClicked; }
  int RarityIndex() const { return _rarityIndex; }

 private:
  Ref<UiPackage::UiButton> _cardClicked;
  Ref<UiPackage::RvButton> _rvButton;
  Ref<Node> _rvRoot;
  Ref<Animator> _cardAnimator;
  std::function<void(DailyBonusItemCard&)> _onCardClicked;
  Action _flipFinished;
  // The number of rewards of the day, 1 for gold, 2 for silver and otherwise common; not a value
  // of the base class's RarityCard.
  int _rarityIndex = 0;
  RewardDefinition _rewardData;
  Vec3 _destinationPos{0};
};

// Today's cards over a dark curtain: the free picks, then perhaps one more for a video.
class DailyBonusRewards : public Component {
 public:
  void Build(Node& root);
  void Init(const DailyBonusDayNRewards& dailyBonusDayNRewards, const IconRewardsData& iconRewardsData,
            RewardsCallback rewardsClaimedCallback, RewardCallback rewardRvClaimedCallback,
            Action onCloseCallback);
  void OnCardClicked(DailyBonusItemCard& card);
  void CloseScreen();

 private:
  // Passed to each card as the end of its flip; this is where the next tap is let through.
  void OnCardFlipped();

  Ref<Node> _cardsRewardsGroup;
  Ref<Node> _blackCurtain;
  Ref<Label> _chooseRewardDescription;
  Ref<Animator> _descriptionAnimator;
  Ref<UiPackage::UiButton> _claimButton;
  // Seconds from the last free flip until the overlay closes by itself, used when no video can be
  // shown.
  float _waitTimeBeforeClosing = 1.5f;
  // Free picks still open. Zero means they are used up, and -1 that the leftover card has been
  // turned as well.
  int _cardsLeftToOpenForFree = 0;
  // In the order of the taps, not of the row; reported as a whole when the last free card is
  // tapped.
  std::vector<RewardDefinition> _rewardsClaimed;
  RewardsCallback _rewardsClaimedCallback;
  RewardCallback _rewardRvClaimedCallback;
  Action _onCloseCallback;
  // True from a tap until the flip calls back; OnCardClicked ignores taps in between.
  bool _isCardAnimationRunning = false;
  std::vector<Ref<DailyBonusItemCard>> _currentCards;
  Subscription _closing;
};

// The list of days, which scrolls itself to today and then lays out today's cards.
class DailyBonusScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int currentDay, const std::vector<DailyBonusDayNRewards>& previousRewards,
            const DailyBonusDayNRewards& dailyBonusDayNRewards,
            const std::vector<DailyBonusDayNRewards>& nextRewards, RewardsCallback rewardsCollected,
            RewardCallback rewardRvCollected, Action onClose);

  void OnCloseClicked();
  void OnRewardsClaimed(const std::vector<RewardDefinition>& list);
  void OnRvRewardClaimed(const RewardDefinition& reward);
  void OnCloseRewardsScreen();

 protected:
  void OnRemove() override;

 private:
  Task<> FillList(std::vector<DailyBonusDayNRewards> entries);
  Task<> ScrollSequence();
  Task<> CenterOn(int position, float seconds, Curve curve);
  void ReleaseItems();

  Ref<UiPackage::UiButton> _closeButton;
  Ref<Node> _scrollGroup;
  Ref<CanScrollRect> _scrollRect;
  Ref<ScrollView> _scrollView;
  Ref<ScrollRectEnsureVisible> _scrollRectEnsure;
  // How many items above today, that is how many days ahead, the list starts. Fewer than that, and
  // it starts from the top.
  int _fromPreviousReward = 5;
  // Items between today and the stop of the first scroll, from day 2 on; on day 1 it is 1. The
  // second scroll goes one item further up.
  int _toPreviousReward = 2;
  Curve _scrollAnimationCurve{Ease::InOutQuad};
  float _scrollAnimationTime = 2;
  Curve _scrollSecondAnimationCurve{Ease::OutQuad};
  float _scrollSecondAnimationTime = 0.5f;
  float _scrollBarAnimTime = 1;
  // Has to be no less than the bar's delay and time together, 0.1 s and 1 s here, or the second
  // scroll would start before the bar is full.
  float _scrollBarWaitTime = 1.2f;
  float _waitForClaimed = 0.4f;
  Ref<DailyBonusRewards> _dailyBonusRewards;

  RewardsCallback _rewardsCollected;
  RewardCallback _rewardRvCollected;
  Action _onClose;
  DailyBonusDayNRewards _dailyBonusDayNRewards;
  int _currentDay = 0;
  Ref<DailyBonusItem> _currentItem;
  // The item just below today, whose bar is played. Null on day 1.
  Ref<DailyBonusItem> _previousItem;
  int _currentPosition = 0;
  // The position the list was last sent to, compared with the next target so that no scroll is
  // made to the same place.
  int _siblingAnimation = 0;
  const IconRewardsData* _iconRewardsData = nullptr;
  // Replaced by the free picks and then extended by the extra one; handed to today's item when the
  // overlay closes.
  std::vector<RewardDefinition> _rewardsClaimed;
  // Nodes borrowed from the particles manager, in list order from the top; ReleaseItems gives them
  // back.
  std::vector<Ref<Node>> _dailyBonusItemList;
  // Covers both the filling of the list and the scrolling, as FillList awaits ScrollSequence;
  // stopping it ends the two together.
  TaskHandle _sequence;
};
