/*
 * Builds the daily bonus screen and plays it from opening to close. DailyBonusScreen::Init joins
 * the days into one list, FillList spawns their items, and ScrollSequence moves the list to today,
 * fills the bar and hands over to DailyBonusRewards. Taps travel back as callbacks, from card to
 * overlay, from overlay to screen and from there to the caller of Init. When the overlay closes,
 * today's item takes the claimed rewards, and dragging and the close button are unlocked. Build
 * has to run before Init, which fills in the nodes that Build made.
 */
#include "features/daily_bonus/daily_bonus_screen.h"

#include "core/components/scroll_rect_ensure_visible.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/icon_tables.h"
#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/ads/ads_system.h"
#include "publisher/ads/ad_name.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;
using DailyStates = DailyBonusDayNRewards::DailyStates;

namespace {

constexpr Vec2 kSmallCard{116, 150};
// The moment in "DailyFlip" when the card has no width. The stretch, the face and the event share
// this value, so the swap from back to front happens while there is nothing to see.
constexpr float kHalfTurnSeconds = 0.16f;
// FillBar waits this long before it starts, and ScrollSequence adds it to the bar's time, so that
// today's bump comes when the bar is full.
constexpr float kBarDelay = 0.1f;

// By the number of rewards of a day: one gold card, two silver ones or three of bronze.
std::string_view CardBack(int rarity) {
  if (rarity == 1) return "chests/card_gold_back";
  return rarity == 2 ? "chests/card_silver_back" : "chests/card_common_back";
}

// Has to follow the same rule as CardBack, or a day would change its metal between the list and
// the overlay. A count other than 1 or 2 falls to Common.
ChestRewardItemUI::RarityCard CardRarity(int rewardsCount) {
  if (rewardsCount == 1) return ChestRewardItemUI::RarityCard::Gold;
  return rewardsCount == 2 ? ChestRewardItemUI::RarityCard::Silver : ChestRewardItemUI::RarityCard::Common;
}

std::vector<Ref<Node>> AddFaceDownCards(Node& parent, int count, int rarity) {
  std::vector<Ref<Node>> cards;
  for (int i = 0; i < count; ++i) {
    // Fans the cards out around the middle of the row: three get 6, 0 and -6, two get 3 and -3,
    // and a single card stays straight.
    const float tilt = float(i - (count - 1) * 0.5f) * -6;
    cards.push_back(look::Icon(parent, CardBack(rarity)).Size(kSmallCard.x, kSmallCard.y).Rotate(tilt));
  }
  return cards;
}

}  // namespace

// The flag is kept even if the node has no ScrollView; then there is just nothing to switch.
void CanScrollRect::SetCanScroll(bool canScroll) {
  _canScroll = canScroll;
  if (const Ref<ScrollView> view = GetNode().Get<ScrollView>()) view->SetEnabled(canScroll);
}

// ---- One day ----

void DailyBonusItem::Build(Node& root) {
  _dayCurrent = look::Gold.Lighter(0.55f);
  _dayPrevious = look::Sand;
  _dayNext = look::Cream;
  _dayCurrentColor = look::Brown;
  _dayPreviousColor = look::Ink.WithAlpha(0.6f);
  _dayNextColor = look::Purple;

  const look::Widget item = look::Widget(root).Size(kSize.x, kSize.y);
  const look::Widget card = look::Card(item, kSize, _dayNext).Named("Day");
  _dayBg = card;

  // The bar runs down to the day before, behind this day's badge.
  const look::Widget bar = look::Box(item, {26, 90}, look::FlatBox(look::Ink.WithAlpha(0.25f), 13))
                               .Named("PreviousBar")
                               .Straddle(anchor::BottomLeft, 130, -10);
  bar->SetAsFirstSibling();
  const look::Widget fill = look::Box(bar, {}, look::FlatBox(look::Green, 13)).Fill(4);
  _progressBarPrevious = fill;
  // The list runs from the newest day down to the oldest, so a bar that fills from the top grows
  // towards the earlier day.
  _progressBarPrevious->fillMethod = FillMethod::FromTop;
  _progressBarPrevious->SetFillAmount(0);

  const look::Widget badge = look::Column(card, 0).Pin(anchor::Left, 40, 0);
  _dayNumberTextLoc = look::Text(badge, "ID_DAILY_BONUS_DAY", 38);
  _dayNumberText = look::Title(badge, "1", 84);

  const look::Widget cards = look::Group(card, "Cards", {560, 180}).Pin(anchor::Right, -70, 0);
  // All three face-down groups are made once and stay hidden; ShowCardGroup turns on the one that
  // fits the day's number of rewards.
  _cardsGoldParent = look::Row(cards, 0).Hidden();
  _cardsGold = AddFaceDownCards(*_cardsGoldParent, 1, 1);
  _cardsSilverParent = look::Row(cards, -20).Hidden();
  _cardsSilver = AddFaceDownCards(*_cardsSilverParent, 2, 2);
  _cardsBronzeParent = look::Row(cards, -30).Hidden();
  _cardsBronze = AddFaceDownCards(*_cardsBronzeParent, 3, 3);
  const look::Widget claimed = look::Row(cards, 14).Named("Claimed");
  // The three vectors are filled in step, so one index gives a front, its icon and its amount in
  // UpdateItemState.
  for (int i = 0; i < 3; ++i) {
    const look::Widget front = look::Icon(claimed, "chests/card_gold_front").Size(kSmallCard.x, kSmallCard.y);
    _claimedIcons.push_back(look::Icon(front, "", 84).At(0, 16));
    _claimedAmounts.push_back(look::Title(front, "", 40).Size(kSmallCard.x - 12, 50).At(0, -52));
    _cardsClaimed.push_back(front);
  }

  const look::Widget check =
      look::Icon(card, "icons/check", 96).Straddle(anchor::TopRight, -30, -20).Hidden();
  _claimedObj = check;
  const look::Widget tomorrow = look::Box(card, {}, look::FlatBox(look::Purple, 40))
                                    .AsRow(0)
                                    .Padding({26, 6, 26, 6})
                                    .Pin(anchor::TopRight, -24, -16)
                                    .Hidden();
  look::Text(tomorrow, "ID_DAILY_BONUS_TOMORROW_SHORT", 36, look::White);
  _tomorrowObj = tomorrow;

  // Each state entered by a trigger goes back to "Idle" by itself, which leaves the item ready for
  // the next trigger. The colours of "NewDayReady" are changed by an event inside the clip, not
  // when the trigger is set.
  _animator = root.Add<Animator>();
  _animator->State("Idle");
  _animator->State("Claimed", clips::FadeIn(claimed, 0.15f)).OnTrigger("Claimed").Then("Idle");
  _animator
      ->State("NewDayReady", clips::Bump(badge, 0.35f, 0.5f)
                                 .Add(clips::Squash(card, 0.08f, 0.5f))
                                 .Event(0.25f, *this, &DailyBonusItem::OnNewDayReadyChangeSprite))
      .OnTrigger("NewDayReady")
      .Then("Idle");
  _animator->State("Rewards", clips::PopIn(claimed, 0.4f).Add(clips::PopIn(check, 0.3f), 0.3f))
      .OnTrigger("Rewards")
      .Then("Idle");
}

void DailyBonusItem::Init(int currentDay, int day, DailyStates state,
                          const std::vector<RewardDefinition>& rewards,
                          const IconRewardsData& iconRewardsData) {
  _previousDay = currentDay - 1;
  _nextDay = currentDay + 1;
  _day = day;
  _dayNumberText->SetText(std::to_string(day));
  // Needed before UpdateItemState, which picks the group of card backs by this count.
  _rewardsCount = int(rewards.size());
  // UpdateItemState only turns a group on, so all three are turned off first; an item set up a
  // second time could otherwise show two of them.
  _cardsGoldParent->SetActive(false);
  _cardsSilverParent->SetActive(false);
  _cardsBronzeParent->SetActive(false);
  UpdateItemState(state, rewards, iconRewardsData);
}

// A claimed day shows its rewards face up and returns early; today and the days to come get card
// backs only, so their icons and amounts stay hidden. Only a pointer to the icon table is kept,
// for UpdateRewardsClaimed, so the table has to outlive the item's use of it.
void DailyBonusItem::UpdateItemState(DailyStates state, const std::vector<RewardDefinition>& rewards,
                                     const IconRewardsData& iconRewardsData) {
  _iconRewardsData = &iconRewardsData;
  const bool previous = state == DailyStates::Previous;
  _tomorrowObj->SetActive(state == DailyStates::Next && _day == _nextDay);
  _claimedObj->SetActive(previous);
  // Yesterday's bar starts empty because PlayPreviousBar is about to fill it: with current day 5,
  // days 1 to 3 are full and day 4 is at 0. Today stays at 0 too when it becomes Previous after
  // the claim, since 5 < 4 fails.
  _progressBarPrevious->SetFillAmount(previous && _day < _previousDay ? 1 : 0);
  for (const Ref<Node>& card : _cardsClaimed) card->SetActive(false);
  if (previous) {
    _animator->SetTrigger("Claimed");
    SetLook(_dayPrevious, _dayPreviousColor);
    // The second bound stops at the fronts that Build made; rewards beyond the third are not
    // drawn.
    for (size_t i = 0; i < rewards.size() && i < _cardsClaimed.size(); ++i) {
      _cardsClaimed[i]->SetActive(true);
      _claimedIcons[i]->SetSprite(iconRewardsData.GetIconByType(rewards[i].Type));
      _claimedAmounts[i]->SetText(StringExtensions::GetTextFromReward(rewards[i]));
    }
    return;
  }
  SetLook(state == DailyStates::Current ? _dayCurrent : _dayNext,
          state == DailyStates::Current ? _dayCurrentColor : _dayNextColor);
  // A count outside 1 to 3 turns on no group.
  if (_rewardsCount == 1) ShowCardGroup(_cardsGold, _cardsGoldParent, 1);
  if (_rewardsCount == 2) ShowCardGroup(_cardsSilver, _cardsSilverParent, 2);
  if (_rewardsCount == 3) ShowCardGroup(_cardsBronze, _cardsBronzeParent, 3);
}

void DailyBonusItem::ShowCardGroup(const std::vector<Ref<Node>>& cards, Ref<Node> group, int rarity) {
  group->SetActive(true);
  for (const Ref<Node>& card : cards) card->Get<Image>()->SetSprite(CardBack(rarity));
}

void DailyBonusItem::SetLook(Color background, Color number) {
  _dayBg->SetColor(background);
  _dayNumberText->SetColor(number);
}

// The backs are hidden here because the Previous branch of UpdateItemState leaves them alone, and
// they would share the space with the claimed fronts. Init has to have run, since the icon table's
// pointer is null until then.
void DailyBonusItem::UpdateRewardsClaimed(const std::vector<RewardDefinition>& list) {
  _cardsGoldParent->SetActive(false);
  _cardsSilverParent->SetActive(false);
  _cardsBronzeParent->SetActive(false);
  UpdateItemState(DailyStates::Previous, list, *_iconRewardsData);
  PlayRewards();
}

void DailyBonusItem::PlayPreviousBar(float seconds) { _barRoutine = Start(FillBar(seconds)); }

// The fill is the share of the time that has passed, so 0.5 s of 1 s gives half a bar. The loop
// ends before it writes a full bar, which is why the last line sets 1. With zero seconds the loop
// is skipped, so nothing is divided by zero.
Task<> DailyBonusItem::FillBar(float seconds) {
  co_await Seconds(kBarDelay);
  for (float elapsed = 0; elapsed < seconds; elapsed += frame::Delta()) {
    _progressBarPrevious->SetFillAmount(elapsed / seconds);
    co_await NextFrame();
  }
  _progressBarPrevious->SetFillAmount(1);
}

// The routine is stopped first, or its next frame would put a partial fill back over the full one.
void DailyBonusItem::UpdatePreviousBar() {
  _barRoutine.Stop();
  _progressBarPrevious->SetFillAmount(1);
}

void DailyBonusItem::PlayNewDayReady() { _animator->SetTrigger("NewDayReady"); }
void DailyBonusItem::PlayRewards() { _animator->SetTrigger("Rewards"); }
void DailyBonusItem::PlayAlreadyClaimed() { _animator->SetTrigger("Claimed"); }

// Only the colours change at this point; the cards stay face down until UpdateRewardsClaimed.
void DailyBonusItem::OnNewDayReadyChangeSprite() { SetLook(_dayPrevious, _dayPreviousColor); }

// ---- A card of today ----

void DailyBonusItemCard::Build(Node& root) {
  // Side by side in the overlay's row.
  look::Widget(root).Size(kSize.x, kSize.y);
  // Has to come first: the body and the animator used below belong to the base class.
  ChestRewardItemUI::Build(root);
  const look::Widget button = look::Widget(*body).Clickable();
  // A turned card stays bright: it only stops taking taps.
  button.As<PushButton>().greysOut = false;
  _cardClicked = button;
  const look::Widget video =
      look::Button(*body, "CardVideo", look::Blue, "ID_DAILY_BONUS_ONE_MORE", "icons/video")
          .Width(400)
          .Straddle(anchor::Bottom, 0, -40)
          .Hidden();
  _rvRoot = video;
  _rvButton = video;
  _rvButton->SetRvType(RvType::GetAdditionalDailyBonusReward);
  _rvButton->aDName = ADName::sign_mfzs;

  // The same animator as the chest's cards, with the daily bonus's own states.
  _cardAnimator = animator;
  const Clip idle = clips::Sway(*body, 2.5f, 2.8f);
  _cardAnimator->State("IdleBackReward", clips::PopIn(*body, 0.35f)).OnTrigger("IdleBackReward").Then("Idle");
  _cardAnimator->State("IdleBackScroll", clips::PopIn(*body, 0.2f)).OnTrigger("IdleBackScroll").Then("Idle");
  _cardAnimator->State("Idle", idle);
  _cardAnimator->State("HideCard", clips::PopOut(*body)).OnTrigger("HideCard");
  // The card narrows to nothing in 0.16 s and is back at full width at 0.45 s, followed by a bump.
  // OnCardFlip fires at the narrow point, so whoever waits for the flip is called partway through
  // the turn, not at its end. "Revealed" leads nowhere, so a turned card no longer sways.
  _cardAnimator
      ->State("DailyFlip", Clip()
                               .Stretch(*card, {{0, {1, 1, 1}},
                                                {kHalfTurnSeconds, {0, 1.12f, 1}, Ease::InQuad},
                                                {0.45f, {1, 1, 1}, Ease::OutBack}})
                               .Active(*face, {{0, false}, {kHalfTurnSeconds, true}})
                               .Add(clips::Bump(*body, 0.15f, 0.3f), 0.45f)
                               .Event(kHalfTurnSeconds, *this, &DailyBonusItemCard::OnCardFlip))
      .OnTrigger("DailyFlip")
      .Then("Revealed");
  _cardAnimator->State("Revealed");
}

// The card and its video button run the same callback. DailyBonusRewards tells a free pick from
// the extra one by its counter, not by which button was tapped.
void DailyBonusItemCard::SetupReward(const RewardDefinition& reward, const IconRewardData& icon,
                                     Vec3 position, std::function<void(DailyBonusItemCard&)> cardClicked) {
  ChestRewardItemUI::SetupReward(reward, icon, position, nullptr);
  _rewardData = reward;
  _destinationPos = position;
  _onCardClicked = std::move(cardClicked);
  _cardClicked->Init([this] { CallIfSet(_onCardClicked, *this); });
  _rvButton->Init([this] { CallIfSet(_onCardClicked, *this); });
}

// The rarity here is the day's number of rewards, kept so that the flip can colour the front
// later. While the card lies face down the front is left as it is.
void DailyBonusItemCard::UpdateRarity(int rarity, bool isBack, bool updateFontColor) {
  _rarityIndex = rarity;
  ChestRewardItemUI::UpdateRarity(CardRarity(rarity));
  if (!isBack) rarityCard->UpdateRarity(CardRarity(rarity), false, updateFontColor);
}

void DailyBonusItemCard::StartAnimation(int rarity, Action finished) {
  _flipFinished = std::move(finished);
  _cardAnimator->SetFloat("Rarity", ChestRewardItemUI::GetRarity(CardRarity(rarity)));
  _cardAnimator->SetTrigger("DailyFlip");
}

void DailyBonusItemCard::OnCardFlip() {
  rarityCard->UpdateRarity(CardRarity(_rarityIndex), /*isBack=*/false, /*updateFontColor=*/true);
  // The member is emptied before the call, so a callback runs once for each StartAnimation, and
  // one stored during the call is not wiped afterwards.
  if (Action finished = std::exchange(_flipFinished, nullptr)) finished();
}

// The card itself stops taking taps, which leaves the video button as the one way to turn it.
void DailyBonusItemCard::ShowRvRoot() {
  _cardClicked->SetInteractable(false);
  _rvRoot->SetActive(true);
}

void DailyBonusItemCard::HideRvRoot() { _rvRoot->SetActive(false); }
void DailyBonusItemCard::PlayHideCard() { _cardAnimator->SetTrigger("HideCard"); }

void DailyBonusItemCard::PlayBackIdleScroll(int rarity) {
  UpdateRarity(rarity, true, true);
  _cardAnimator->SetTrigger("IdleBackScroll");
}

void DailyBonusItemCard::PlayBackIdleReward(int rarity) {
  UpdateRarity(rarity, true, true);
  _cardAnimator->SetTrigger("IdleBackReward");
}

// ---- The cards of today ----

void DailyBonusRewards::Build(Node& root) {
  const look::Widget overlay = look::Widget(root).Fill();
  _blackCurtain = look::Backdrop(overlay, 0.82f);
  _chooseRewardDescription = look::Title(overlay, "", 76).At(0, 470);
  _descriptionAnimator = _chooseRewardDescription->GetNode().Add<Animator>();
  _descriptionAnimator->State("Still");
  _descriptionAnimator->State("Punch", clips::Bump(_chooseRewardDescription->GetNode(), 0.5f, 0.5f))
      .OnTrigger("Punch")
      .Then("Still");
  _cardsRewardsGroup = look::Row(overlay, 40).At(0, 40);
  _claimButton =
      look::Button(overlay, "Claim", look::Green, "ID_CLAIM").Width(420).Pin(anchor::Bottom, 0, 300).Hidden();
  // Built hidden: Init turns the overlay on and CloseScreen turns it off, so the same nodes serve
  // again.
  root.SetActive(false);
}

void DailyBonusRewards::Init(const DailyBonusDayNRewards& day, const IconRewardsData& iconRewardsData,
                             RewardsCallback rewardsClaimedCallback, RewardCallback rewardRvClaimedCallback,
                             Action onCloseCallback) {
  GetNode().SetActive(true);
  _blackCurtain->SetActive(true);
  _rewardsClaimedCallback = std::move(rewardsClaimedCallback);
  _rewardRvClaimedCallback = std::move(rewardRvClaimedCallback);
  _onCloseCallback = std::move(onCloseCallback);
  _rewardsClaimed.clear();
  _isCardAnimationRunning = false;
  // Three cards give two free picks, two give one and a single card gives one, so at most one card
  // is left over for a video.
  const int count = int(day.Rewards().size());
  if (count == 3) {
    _cardsLeftToOpenForFree = 2;
    _chooseRewardDescription->SetTerm("ID_DAILY_BONUS_CHOOSE_2_REWARDS");
  } else if (count == 2) {
    _cardsLeftToOpenForFree = 1;
    _chooseRewardDescription->SetTerm("ID_DAILY_BONUS_CHOOSE_REWARD");
  } else if (count == 1) {
    _cardsLeftToOpenForFree = 1;
    _chooseRewardDescription->SetTerm("ID_DAILY_BONUS_REVEAL_REWARD");
  }
  // Cards of an earlier Init are destroyed first, or they would stay in the row beside the new
  // ones.
  for (const Ref<DailyBonusItemCard>& card : std::exchange(_currentCards, {})) {
    if (card) card->GetNode().Destroy();
  }
  int index = 0;
  for (const RewardDefinition& reward : day.Rewards()) {
    const Ref<DailyBonusItemCard> card =
        Instantiate<DailyBonusItemCard>(DailyBonusItemCard::kTemplate, _cardsRewardsGroup);
    card->GetNode().SetName("DailyCard");
    card->CardButton().GetNode().SetName("Card" + std::to_string(++index));
    card->GetNode().SetActive(true);
    card->UpdateRarity(count, true, true);
    card->PlayBackIdleReward(count);
    const IconRewardData* icon = iconRewardsData.GetIconRewardByType(reward.Type);
    if (icon) {
      card->SetupReward(reward, *icon, card->GetNode().LocalPosition(),
                        [this](DailyBonusItemCard& clicked) { OnCardClicked(clicked); });
    }
    _currentCards.push_back(card);
  }
  _claimButton->GetNode().SetActive(false);
  _claimButton->Init([this] { CloseScreen(); });
}

// The counter goes on below zero. With three cards it runs from 2 to 1, when the title punches,
// then to 0, when both free rewards are reported as one list, and to -1 for the leftover card,
// whose reward is reported by itself. With two cards it starts at 1 and skips the punch.
void DailyBonusRewards::OnCardClicked(DailyBonusItemCard& card) {
  // Taps during a turn are dropped, so the cards are counted and shown one at a time.
  if (_isCardAnimationRunning) return;
  if (_cardsLeftToOpenForFree <= 0) card.HideRvRoot();
  _isCardAnimationRunning = true;
  --_cardsLeftToOpenForFree;
  _rewardsClaimed.push_back(card.RewardData());
  SoundsSystem::Play(DailyBonusFeature::DailyBonusCardFlip);
  if (_cardsLeftToOpenForFree == -1) {
    CallIfSet(_rewardRvClaimedCallback, card.RewardData());
  } else if (_cardsLeftToOpenForFree == 1) {
    _descriptionAnimator->SetTrigger("Punch");
  } else if (_cardsLeftToOpenForFree == 0) {
    // Reported at the tap, before the turn is played, so the claim does not wait for the animation
    // or for the overlay to close.
    CallIfSet(_rewardsClaimedCallback, _rewardsClaimed);
  }
  // Has to be done before the flip calls back: OnCardFlipped takes a card that still accepts taps
  // for one that has not been turned.
  card.CardButton().SetInteractable(false);
  card.SetDestinationPos(card.GetNode().LocalPosition());
  card.StartAnimation(card.RarityIndex(), [this] { OnCardFlipped(); });
}

// Frees the overlay for the next tap, then acts on the counter. At 1 a free pick is still open and
// there is nothing more to do; at 0 the free picks are used up and the way to the end is chosen.
void DailyBonusRewards::OnCardFlipped() {
  _isCardAnimationRunning = false;
  if (_cardsLeftToOpenForFree != 0) {
    // The extra card was the last one: nothing more to turn.
    if (_cardsLeftToOpenForFree < 0) _claimButton->GetNode().SetActive(true);
    return;
  }
  // With a video at hand the overlay stays until Claim is tapped, and the leftover card gets its
  // offer. On a day with one card no card is left, so only Claim appears.
  if (ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowRv(RvType::GetAdditionalDailyBonusReward)) {
    _claimButton->GetNode().SetActive(true);
    for (const Ref<DailyBonusItemCard>& card : _currentCards) {
      if (card && card->CardButton().Interactable()) card->ShowRvRoot();
    }
    return;
  }
  // Without a video the leftover card is locked, since a tap on it during the wait would count as
  // the extra pick. The overlay then closes by itself after 1.5 s.
  for (const Ref<DailyBonusItemCard>& card : _currentCards) {
    if (card) card->CardButton().SetInteractable(false);
  }
  _closing = timers::After(_waitTimeBeforeClosing, [this] { CloseScreen(); });
}

// Reached from the Claim button or from the timer. The callback comes last, so the list is already
// in view when today's item plays its rewards.
void DailyBonusRewards::CloseScreen() {
  _closing = {};
  _blackCurtain->SetActive(false);
  GetNode().SetActive(false);
  CallIfSet(_onCloseCallback);
}

// ---- The screen ----

void DailyBonusScreen::Build(Node& root) {
  AddFadeTransition();
  look::Background(look::Screen(root), look::Blue, look::Purple);
  const look::ScrollParts list = look::ScrollList(root, {}, 26);
  // Under the title, so that the days scroll out of sight beneath it rather than under it.
  list.view.Fill({0, 60, 0, 240});
  look::Ribbon(root, "ID_DAILY_BONUS_BUTTON", look::Gold).Pin(anchor::Top, 0, -50);
  _scrollGroup = list.content;
  _scrollView = list.view;
  _scrollRect = list.view.Add<CanScrollRect>();
  _scrollRectEnsure = list.view.Add<ScrollRectEnsureVisible>();
  // Hidden until OnCloseRewardsScreen, so this button cannot end the screen before the cards are
  // done with.
  _closeButton = look::CloseButton(root).Pin(anchor::TopRight, -24, -40).Hidden();
  // Added after the list, the ribbon and the close button, so that the cards and their curtain lie
  // over them.
  const look::Widget overlay = look::Group(root, "Cards").Fill();
  _dailyBonusRewards = overlay.Add<DailyBonusRewards>();
  _dailyBonusRewards->Build(overlay);
}

void DailyBonusScreen::Init(int currentDay, const std::vector<DailyBonusDayNRewards>& previousRewards,
                            const DailyBonusDayNRewards& today,
                            const std::vector<DailyBonusDayNRewards>& nextRewards,
                            RewardsCallback rewardsCollected, RewardCallback rewardRvCollected,
                            Action onClose) {
  _rewardsClaimed.clear();
  _closeButton->GetNode().SetActive(false);
  _rewardsCollected = std::move(rewardsCollected);
  _rewardRvCollected = std::move(rewardRvCollected);
  _onClose = std::move(onClose);
  // Kept as a copy because the overlay is only laid out at the end of ScrollSequence, long after
  // this call has returned.
  _dailyBonusDayNRewards = today;
  _currentDay = currentDay;
  _scrollView->ScrollToTop();
  _closeButton->Init([this] { OnCloseClicked(); });
  _scrollRect->SetCanScroll(false);
  _iconRewardsData = &GameData::Get().GetIconRewardsData();

  // Read from the top: the farthest day to come first, the oldest claim last.
  std::vector<DailyBonusDayNRewards> entries;
  const int history = int(previousRewards.size());
  for (int i = 0; i < history; ++i) {
    // The history is read oldest first and numbered back from today: on day 5 with four entries
    // they become days 1 to 4. The number comes from the position, not from the entry that was
    // passed in.
    DailyBonusDayNRewards entry(previousRewards[size_t(i)].Rewards(), currentDay - history + i);
    entry.SetDailyState(DailyStates::Previous);
    entries.push_back(std::move(entry));
  }
  DailyBonusDayNRewards current(today.Rewards(), currentDay);
  current.SetDailyState(DailyStates::Current);
  entries.push_back(std::move(current));
  for (size_t i = 0; i < nextRewards.size(); ++i) {
    // Numbered on from today, so on day 5 the first is day 6. After the reversal today stands at
    // the index equal to the number of coming days, for example 25 when there are 25 of them.
    DailyBonusDayNRewards entry(nextRewards[i].Rewards(), currentDay + 1 + int(i));
    entry.SetDailyState(DailyStates::Next);
    entries.push_back(std::move(entry));
  }
  std::reverse(entries.begin(), entries.end());
  // Started last, as the coroutine reads the fields set above. The entries are moved into it
  // because it goes on after this function's locals are gone.
  _sequence = Start(FillList(std::move(entries)));
}

// Awaits the items one after another, so the list may take several frames to fill, and only then
// starts to scroll.
Task<> DailyBonusScreen::FillList(std::vector<DailyBonusDayNRewards> entries) {
  const Ref<ParticlesManager> particles = ServiceLocator::GetService<ParticlesManager>();
  _currentItem = nullptr;
  _previousItem = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Ref<Node> node =
        co_await particles->SpawnParticle(ParticlesManager::EParticleType::DAILY_BONUS_ITEM, 0);
    if (!node) continue;
    node->SetParent(_scrollGroup, Keep::Local);
    // The node comes from the particles manager, so its position, rotation and scale are set to
    // neutral for its place in the list.
    node->SetLocalPosition(Vec3(0));
    node->SetLocalRotation(Quat(1, 0, 0, 0));
    node->SetLocalScale(1);
    const Ref<DailyBonusItem> item = node->Get<DailyBonusItem>();
    const DailyBonusDayNRewards& entry = entries[i];
    item->Init(_currentDay, entry.Day(), entry.DailyState(), entry.Rewards(), *_iconRewardsData);
    // The entries run from the future to the past, so the first item after today is the day before
    // it. On day 1 nothing follows and _previousItem stays null, which ScrollSequence checks.
    if (entry.DailyState() == DailyStates::Current) {
      _currentItem = item;
      _currentPosition = int(i);
    } else if (_currentItem && !_previousItem) {
      _previousItem = item;
    }
    _dailyBonusItemList.push_back(node);
  }
  co_await ScrollSequence();
}

// Turns the callback of CenterOnItem into something that can be awaited; without the flag
// ScrollSequence would go on while the list is still moving. A position outside the list ends the
// call without scrolling.
Task<> DailyBonusScreen::CenterOn(int position, float seconds, Curve curve) {
  co_await NextFrame();
  if (position < 0 || position >= std::ssize(_dailyBonusItemList)) co_return;
  bool arrived = false;
  _scrollRectEnsure->CenterOnItem(UiRect::Of(*_dailyBonusItemList[size_t(position)]), seconds,
                                  std::move(curve), {}, [&arrived] { arrived = true; });
  co_await WaitUntil([&arrived] { return arrived; });
}

// Lower positions are later days. On day 5 with today at position 25, the list starts centred on
// 20 (day 10), glides to 23 (day 7), plays the bar, then drifts back to 22 (day 8) before the
// cards appear. Each target is held at 0 or above, and a move to the position already reached is
// skipped.
Task<> DailyBonusScreen::ScrollSequence() {
  const int c = _currentPosition;
  const int k = _currentDay >= 2 ? _toPreviousReward : 1;
  // With fewer than five later days above today there is no jump: the list already stands at the
  // top, where Init put it.
  if (c - _fromPreviousReward < 0) {
    _siblingAnimation = 0;
  } else {
    _siblingAnimation = c - _fromPreviousReward;
    co_await CenterOn(_siblingAnimation, 0, {});
  }
  if (const int p = std::max(c - k, 0); p != _siblingAnimation) {
    _siblingAnimation = p;
    co_await CenterOn(p, _scrollAnimationTime, _scrollAnimationCurve);
  }
  // The bar belongs to yesterday's item and today's bump waits for it: 0.1 s of delay plus 1 s of
  // filling. Without a day before, the bump plays at once. The timer checks its reference because
  // the item may be gone by then.
  if (_previousItem) {
    _previousItem->PlayPreviousBar(_scrollBarAnimTime);
    const Ref<DailyBonusItem> today = _currentItem;
    Own(timers::After(kBarDelay + _scrollBarAnimTime, [today] {
      if (today) today->PlayNewDayReady();
    }));
  } else if (_currentItem) {
    _currentItem->PlayNewDayReady();
  }
  co_await Seconds(_scrollBarWaitTime);
  // Today is at the bottom when there is no history, and then the second scroll is left out.
  const bool todayIsLast = c == std::ssize(_dailyBonusItemList) - 1;
  if (const int p = std::max(c - k - 1, 0); !todayIsLast && p != _siblingAnimation) {
    _siblingAnimation = p;
    co_await CenterOn(p, _scrollSecondAnimationTime, _scrollSecondAnimationCurve);
  }
  co_await Seconds(_waitForClaimed);
  _dailyBonusRewards->Init(
      _dailyBonusDayNRewards, *_iconRewardsData,
      [this](const std::vector<RewardDefinition>& list) { OnRewardsClaimed(list); },
      [this](const RewardDefinition& reward) { OnRvRewardClaimed(reward); },
      [this] { OnCloseRewardsScreen(); });
}

void DailyBonusScreen::OnRewardsClaimed(const std::vector<RewardDefinition>& list) {
  _rewardsClaimed = list;
  CallIfSet(_rewardsCollected, list);
}

// Added to the free picks, so that today's item can show all the rewards together, while the
// callback is told of the new one alone.
void DailyBonusScreen::OnRvRewardClaimed(const RewardDefinition& reward) {
  _rewardsClaimed.push_back(reward);
  CallIfSet(_rewardRvCollected, reward);
}

// Ends the bar at full in case it is still running, then turns today into a claimed day. Only now
// may the player drag the list or leave.
void DailyBonusScreen::OnCloseRewardsScreen() {
  if (_previousItem) _previousItem->UpdatePreviousBar();
  if (_currentItem) _currentItem->UpdateRewardsClaimed(_rewardsClaimed);
  _scrollRect->SetCanScroll(true);
  _closeButton->GetNode().SetActive(true);
}

void DailyBonusScreen::OnCloseClicked() {
  // The button is disconnected first, so a second tap while the screen closes cannot run _onClose
  // again.
  _closeButton->Deinit();
  CallIfSet(_onClose);
  UiSystem::CloseScreen(*this, [self = Ref<DailyBonusScreen>(this)] {
    if (self) self->ReleaseItems();
  });
}

void DailyBonusScreen::OnRemove() { ReleaseItems(); }

// Runs after the closing and again on removal; the list is emptied by the exchange, so the second
// call finds nothing to return. The sequence is stopped first, or FillList could go on adding
// items to a list that has been given back.
void DailyBonusScreen::ReleaseItems() {
  _sequence.Stop();
  const Ref<ParticlesManager> particles = ServiceLocator::GetService<ParticlesManager>();
  for (const Ref<Node>& node : std::exchange(_dailyBonusItemList, {})) {
    if (node && particles) particles->RemoveParticle(node, 0);
  }
}
