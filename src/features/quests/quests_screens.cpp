/*
 * Draws the quests in three places: a popup with a slot for each quest and the final chest, a tile
 * on the events screen, and a tooltip on the home screen. QuestsUiController attaches the tile and
 * the tooltip when those screens become active, and opens the popup with callbacks into the
 * feature. A claim runs from a button through such a callback to the feature, which grants the
 * reward and returns to the controller for the animation. Build has to precede Init, which fills
 * the labels and fires the animator triggers that Build creates.
 */
#include "features/quests/quests_screens.h"

#include <algorithm>

#include "city/controller/city_controller.h"
#include "core/logging/log.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "core/utils/string_extensions.h"
#include "core/utils/time_utils.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/coins/coins_panel.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/base/frame.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_data.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_feature.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/rewards/reward_giver_with_black_curtain.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;
using EQuestState = QuestsChallengeWrapper::EQuestState;
using Quests = std::vector<std::shared_ptr<QuestsChallengeWrapper>>;

namespace {

constexpr Vec2 kSlotSize{look::kPopupContentWidth, 180};
constexpr float kSlotProgressWidth = 250;
// A done quest's reward moves beside the bar, up to the text's line: the text is no wider than the bar, and
// shrinks to stay so.
constexpr float kSlotTextWidth = kSlotProgressWidth;
constexpr Vec3 kRewardBesideTheBar{-196, -38, 0};  // From its place at rest, down to the bar's line.

struct DoneCount {
  int done = 0;
  int total = 0;
};

// Claimed quests count as done along with completed ones: one completed, two claimed and two
// running give 3 of 5.
DoneCount CountDone(const Quests& quests) {
  DoneCount count{0, int(quests.size())};
  for (const auto& quest : quests) count.done += quest->State() != EQuestState::IN_PROGRESS;
  return count;
}

// With no quests the bar stays empty rather than divide by nothing.
float Share(DoneCount count) { return count.total > 0 ? float(count.done) / float(count.total) : 0.f; }

std::string DoneText(DoneCount count) { return fmt::format("{}/{}", count.done, count.total); }

// Without a city in the loaded scenes the answer is no, and the tooltip is not held back.
bool InBuildMode() {
  const Ref<CityBuilder::CityController> city = scenes::Find<CityBuilder::CityController>();
  return city && city->Mode() == CityBuilder::CityController::CityMode::Build;
}

const IconRewardsData& RewardIcons() { return GameData::Get().GetIconRewardsData(); }

// The text of a quest's goal: the shared kinds give a term, which the label translates.
void ShowGoalText(Label& label, const ChallengeBase& challenge) {
  label.SetTerm(challenge.GetGoalText(), challenge.Data().Goal());
}

}  // namespace

// The controller

QuestsUiController::QuestsUiController(QuestsFeature& feature, QuestsTracking& tracking)
    : _feature(feature),
      _eventsTemplate(QuestsEventsButton::kTemplate),
      _tooltipData(),
      _giveReward([feature = Ref(&feature)](const RewardDefinition& reward) {
        // Popup and slots hold copies of this callback, so the feature is tested at the moment of
        // the call and not when the callback is made.
        if (feature) feature->AddAnimatedRewards(reward);
      }),
      _giveFinalReward([feature = Ref(&feature)] {
        if (feature) feature->AddFinalChestRewards();
      }),
      _getFinalReward([feature = Ref(&feature)]() -> const std::vector<RewardDefinition>& {
        // Returns a reference into the feature, which must therefore still exist. ShowQuestsScreen
        // tests for it before calling.
        return feature->GetFinalReward();
      }),
      _tracking(&tracking) {
  // The cast assigns only the base part from the tuning record; the derived part, the link to the
  // feature, is filled in on the next line.
  static_cast<TooltipData&>(_tooltipData) = tuning::Get<TooltipData>("QuestsTooltipsData");
  _tooltipData._questsFeature = feature;
  _disposable = UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); });
}

void QuestsUiController::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  if (!screen || !_feature || !_feature->Available()) return;
  if (const Ref<EventsScreen> events = screen.As<EventsScreen>()) {
    // The tile is added once and reused as long as its Ref holds. When the Ref has become empty,
    // the next activation adds a new one.
    if (!_eventsButton) {
      const Ref<Node> button = events->AddButton(_eventsTemplate);
      if (!button) return;
      _eventsButton = button->Get<QuestsEventsButton>();
      _eventsButton->Init(_feature->CurrentQuests(), [this] { ShowQuestsScreen(); });
    }
    // These two run at each activation of the events screen, for a tile that was there before as
    // well as for a new one.
    _eventsButton->SetButton();
    _eventsButton->UpdateBadge(false);
  } else if (const Ref<MainScreen> home = screen.As<MainScreen>(); home && !_tooltip) {
    // The test for an existing tooltip matters because the home screen becomes active again
    // whenever the player comes back to it, and each time would hang up another one.
    _tooltip = home->GetPlayPanel().EventsTooltipAnchor()->Add<QuestsTooltipComponent>();
    _tooltip->SetupCommandQueue(MainScreenCommandQueue::EventsTooltips());
    _tooltip->SetData(_tooltipData, [this] { ShowQuestsScreen(); });
  }
}

void QuestsUiController::ShowQuestsScreen() {
  if (!_feature) return;
  // The result is kept because the reward animations need the open popup: a claim comes back
  // through AnimateRewards or AnimateFinalChestRewards and plays on this screen.
  _questsScreen = UiSystem::ShowScreen<QuestsScreen>([this](QuestsScreen& screen) {
    screen.Init(_feature->CurrentQuests(), _giveReward, _giveFinalReward, _feature->Data(), _getFinalReward(),
                *_tracking);
  });
}

void QuestsUiController::DeInit() {
  // Unsubscribing comes first, so that no screen activation can attach a new tooltip while the old
  // one is being taken down.
  _disposable = {};
  // The component alone: its node is the play panel's, and other features hang their tooltips there too.
  if (_tooltip) _tooltip->Destroy();
  _tooltip = nullptr;
}

void QuestsUiController::AnimateRewards(const std::vector<RewardDefinition>& rewards, Action onFinished) {
  // Without an open popup there is nothing to wait for, so the callback is called at once and
  // whoever waits for it can go on.
  if (_questsScreen) return _questsScreen->AnimateRewards(rewards, std::move(onFinished));
  CallIfSet(onFinished);
}

void QuestsUiController::AnimateFinalChestRewards(const std::vector<RewardDefinition>& rewards) {
  if (_questsScreen) _questsScreen->AnimateFinalChestRewards(rewards);
}

// A slot

void QuestsScreenSlot::Build(Node& root) {
  const look::Widget well = look::Well(look::Widget(root).Size(kSlotSize.x, kSlotSize.y), kSlotSize).Fill();
  _icon = look::Icon(well, "", 150).Pin(anchor::Left, 24, 0);
  const look::Widget words = look::Column(well, 14).Pin(anchor::Left, 196, 0).Align(anchor::Left);
  _questLabel = look::Text(words, "", 42).Width(kSlotTextWidth).Align(anchor::Left);
  const look::ProgressParts bar = look::ProgressBar(words, {kSlotProgressWidth, 60}, look::Green);
  _progressBar = bar.fill;
  _progressLabel = bar.label;

  // Reward, claim button and check mark share the right side of the slot. The animator states
  // below decide which of them can be seen.
  const look::Widget reward = look::Column(well, 4).Pin(anchor::Right, -40, 0);
  _rewardIcon = look::Icon(reward, "", 96);
  _rewardLabel = look::Heading(reward, "");
  const look::Widget claim = look::Button(well, "Claim", look::Green, "ID_CLAIM")
                                 .Size(200, look::kMinHitSize)
                                 .Pin(anchor::Right, -14, 0);
  _claimButton = claim;
  const look::Widget check =
      look::Box(well, Vec2(96), look::GlossyBox(look::Green, 48)).Pin(anchor::Right, -60, 0);
  look::Icon(check, "icons/check", 64).At(0, 4);

  // The animator alone shows the claim button: from the code's side a slot only ever gets its trigger.
  _animator = root.Add<Animator>();
  // The look of a quest in progress: Init fires no trigger for that state, so the slot simply
  // stays here.
  const Clip rest =
      Clip().Active(claim, {{0, false}}).Active(check, {{0, false}}).Active(reward, {{0, true}});
  _animator->State("InProgress", rest);
  // A done quest's reward steps aside for its claim, and stays in sight between the bar and the button.
  _animator
      ->State("Completed", Clip()
                               .Offset(reward, {{0, kRewardBesideTheBar}})
                               .Scale(reward, {{0, 0.62f}})
                               .Active(check, {{0, false}})
                               .Active(claim, {{0, true}})
                               .Add(clips::PopIn(claim, 0.35f))
                               .Event(0.1f, *this, &QuestsScreenSlot::PlayQuestCompletedSFX))
      .OnTrigger(COMPLETED)
      .Then("Ready");
  // Follows Completed when its clip has ended, and pulses the button until the claim moves the
  // animator on.
  _animator->State("Ready", clips::Pulse(claim, 0.05f).Loop()).OnTrigger("ready");
  // The check takes the place of both button and reward, while the words dim to 0.6 within 0.3
  // seconds and stay readable.
  _animator
      ->State("Claimed", Clip()
                             .Active(claim, {{0, false}})
                             .Active(reward, {{0, false}})
                             .Active(check, {{0, true}})
                             .Add(clips::PopIn(check, 0.3f))
                             .Alpha(words, {{0, 1}, {0.3f, 0.6f}}))
      .OnTrigger(CLAIMED);
}

void QuestsScreenSlot::Init(std::shared_ptr<QuestsChallengeWrapper> quest,
                            const IconRewardsData& iconRewardsData,
                            std::function<void(const RewardDefinition&)> giveReward,
                            Action onCompletePlaySFX) {
  _myQuest = std::move(quest);
  _giveReward = std::move(giveReward);
  _onCompletePlaySFX = std::move(onCompletePlaySFX);
  const ChallengeBase& challenge = _myQuest->Challenge();
  GetNode().SetName("Quest_" + _myQuest->TrackingId());
  _icon->SetSprite(_myQuest->Icon());
  // The argument counts steps back from the present: 0 is the current progress, and the tooltip
  // uses -1 for the step before.
  _progressBar->SetFillAmount(challenge.GetProgressionNormalized(0));
  _progressLabel->SetText(challenge.GetProgressAsString(0));
  _rewardIcon->SetSprite(iconRewardsData.GetIconByType(_myQuest->GetRewardDefinition().Type));
  _rewardLabel->SetText(StringExtensions::GetTextFromReward(_myQuest->GetRewardDefinition()));
  ShowGoalText(*_questLabel, challenge);
  if (_myQuest->State() == EQuestState::COMPLETED) _animator->SetTrigger(COMPLETED);
  if (_myQuest->State() == EQuestState::CLAIMED) _animator->SetTrigger(CLAIMED);
  // Wired in every state, because a running quest's slot may get to show the button later; until
  // then the animator keeps it out of sight.
  _claimButton->Init([this] { OnClaim(); });
}

// A screen over this one, such as the grand prize's chest, puts the animator back at rest: the quest's state
// comes back without its entrance.
void QuestsScreenSlot::OnActivated() {
  // Activation may come before Init has brought a quest. A quest in progress needs nothing below,
  // since the rest state is already its look.
  if (!_myQuest) return;
  if (_myQuest->State() == EQuestState::CLAIMED) _animator->Play("Claimed", 1);
  if (_myQuest->State() == EQuestState::COMPLETED) _animator->Play("Completed", 1);
}

void QuestsScreenSlot::OnClaim() {
  if (!_myQuest) return;
  // Spans both the claim mark and the grant made through the callback, so that neither is saved
  // without the other.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  _myQuest->OnClaim();
  // Leads to the feature's AddAnimatedRewards, which grants the reward and then has the popup
  // around this slot fly it to its counter.
  CallIfSet(_giveReward, _myQuest->GetRewardDefinition());
  _animator->SetTrigger(CLAIMED);
}

// The chest

void QuestsScreenChest::Build(Node& root) {
  const look::Widget frame = look::Widget(root).Size(200, 200);
  const look::Widget chest = look::Icon(frame, "chests/royal", 190);
  look::Glow(chest, 300);
  _myButton = chest.Clickable().Named("ChestContent");
  const look::Widget balloon =
      look::Bubble(frame, anchor::Right).Pin(anchor::Left, -20, 0).Named("ChestBalloon");
  look::Caption(balloon, "ID_QUESTS_CHEST_CONTENT");
  // Left empty here: Init adds a row for each reward of the chest.
  _chestRewardTransform = look::Column(balloon, 6);

  _myAnimator = root.Add<Animator>();
  // The balloon goes round in a circle: hidden, shown on ShowContent, closed on UserTap, and by
  // Then back to hidden.
  _myAnimator->State("hideContentBalloon", Clip().Active(balloon, {{0, false}}));
  _myAnimator
      ->State("showContentBalloon", Clip()
                                        .Active(balloon, {{0, true}})
                                        .Add(clips::PopIn(balloon, 0.25f))
                                        .Event(0, *this, &QuestsScreenChest::ToggleBalloonVisibility))
      .OnTrigger("ShowContent");
  // From limits the tap to an open balloon, so that a tap at another time does not play the
  // closing clip.
  _myAnimator->State("closeContentBalloon", clips::PopOut(balloon, 0.2f))
      .OnTrigger("UserTap")
      .From({"showContentBalloon"})
      .Then("hideContentBalloon");
  _myAnimator->State("unlocked", clips::Wiggle(chest, 8, 0.8f).Loop()).OnTrigger("unlocked");
}

void QuestsScreenChest::Init(const IconRewardsData& iconRewardsData,
                             const std::vector<RewardDefinition>& finalRewards) {
  // The list is emptied before its nodes are destroyed, and a repeated Init starts from an empty
  // balloon instead of adding the rewards a second time.
  for (const Ref<Node>& row : std::exchange(_rows, {})) row->Destroy();
  for (const RewardDefinition& reward : finalRewards) {
    const look::Widget row =
        look::Amount(*_chestRewardTransform, "", StringExtensions::GetTextFromReward(reward), 72);
    row.As<Image>().SetSprite(iconRewardsData.GetIconByType(reward.Type));
    _rows.push_back(row);
  }
  _myButton->Init([this] { OnClick(); });
}

void QuestsScreenChest::OnClick() {
  // A click on the chest opens the balloon only from its hidden state. While it is open, closing
  // it is up to OnFrame, so the same tap does not ask for both.
  if (!_myAnimator->IsInState("hideContentBalloon")) return;
  _myAnimator->SetTrigger("ShowContent");
}

// Any tap closes the open balloon.
void QuestsScreenChest::OnFrame() {
  // The first test covers frames that come before Build has made the animator.
  if (!_myAnimator || !_myAnimator->IsInState("showContentBalloon")) return;
  // Only the frame in which a touch begins counts, so lifting the finger after the tap that opened
  // the balloon does not close it again.
  const auto touch = input::FindTouch(0);
  if (touch && touch->phase == TouchPhase::Began) _myAnimator->SetTrigger("UserTap");
}

// The screen

void QuestsScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_QUESTS_TITLE", look::Green);
  // Below the coin counter, which a claim brings over the curtain.
  popup.window.At(0, -44);
  // The chest and the reward flights are screens and layers of their own, which this one would peek out of.
  _hiddenByOthers = true;
  const look::Widget timer = look::TimerPill(popup.body);
  _timerText = timer;
  const look::Widget ended = look::Text(popup.body, "ID_QUESTS_EXPIRED", 44, look::Red);

  // The final chest and the bar of quests done.
  const look::Widget finale = look::Well(popup.body, {look::kPopupContentWidth, 250}, look::Sand);
  look::Text(finale, "ID_QUESTS_FINAL_REWARD", 42).Pin(anchor::TopLeft, 30, -22).Align(anchor::Left);
  const look::ProgressParts bar = look::ProgressBar(finale, {460, 72}, look::Gold);
  look::Widget(bar.root).Pin(anchor::BottomLeft, 30, 40);
  _generalQuestProgressBar = bar.fill;
  _generalQuestProgressBarLabel = bar.label;
  // The bar, this button and the two texts below share the lower left corner of the well. Each
  // animator state leaves one of the four visible.
  const look::Widget claim = look::Button(finale, "ClaimChest", look::Green, "ID_CLAIM")
                                 .Size(460, look::kMinHitSize)
                                 .Pin(anchor::BottomLeft, 30, 30);
  _generalQuestClaimButton = claim;
  const look::Widget claimed = look::Text(finale, "ID_QUESTS_CHEST_CLAIMED", 46, look::Green)
                                   .Outline(look::Cream)
                                   .Pin(anchor::BottomLeft, 40, 50);
  // Once the week is over an unclaimed prize can no longer be won, whatever the bar would read.
  const look::Widget missed = look::Text(finale, "ID_QUESTS_CHEST_MISSED", 40, look::Red)
                                  .Outline(look::Cream)
                                  .Pin(anchor::BottomLeft, 40, 50);
  const look::Widget chestNode = look::Group(finale, "Chest", {200, 200}).Pin(anchor::Right, -40, 0);
  // The chest is a component on a node of this popup and not an instance of a template, so its
  // Build is called here by hand.
  _chest = chestNode.Add<QuestsScreenChest>();
  _chest->Build(chestNode);

  _slotParent = look::Column(popup.body, 18);
  popup.footer.Hidden();
  _closeButton = popup.close;

  // Over everything, a curtain and the rewards that fly through it to the coins.
  const look::Widget curtain = look::Backdrop(root, 0.6f).Named("Curtain").Hidden();
  auto& fade =
      root.Add<ZUVududo::MBTweenAnimation>().Add(ui_tween::Fade(curtain, 0, 1, 0.25f)).Switching(curtain);
  // The counter comes with the curtain, so that it stands clear of the title the rest of the time.
  CoinsPanel& coins = CoinsPanel::AddTo(look::Group(curtain, "TopBar").Strip(anchor::Top, 200));
  look::Widget(coins.GetNode()).Pin(anchor::Left, 490);
  coins.ShowPlusButton(false);
  auto& flights = look::Group(root, "Rewards").Add<RewardsAnimator>();
  flights._coinsPanel = coins;
  // Rewards have two destinations: coins end at the counter's icon, boosters at a node by the
  // lower edge.
  flights._coinsTarget = coins.CoinsIcon();
  flights._boostersTarget = look::Group(root, "BoostersTarget").Pin(anchor::Bottom, 0, 160);
  _rewardGiver = root.Add<RewardGiverWithBlackCurtain>(flights, fade);

  // What stands where is the animator's alone: the code only fires its triggers.
  _animator = root.Add<Animator>();
  // Running, Completed, Claimed and Expired each set the same six nodes, so the popup looks right
  // whichever state came before. A new node that comes and goes has to be added to all four.
  const Clip running = Clip()
                           .Active(timer, {{0, true}})
                           .Active(ended, {{0, false}})
                           .Active(bar.root, {{0, true}})
                           .Active(claim, {{0, false}})
                           .Active(claimed, {{0, false}})
                           .Active(missed, {{0, false}});
  _animator->State("Running", running);
  _animator
      ->State("Completed", Clip()
                               .Active(timer, {{0, false}})
                               .Active(ended, {{0, false}})
                               .Active(bar.root, {{0, false}})
                               .Active(claimed, {{0, false}})
                               .Active(missed, {{0, false}})
                               .Active(claim, {{0, true}})
                               .Add(clips::PopIn(claim, 0.35f))
                               .Add(clips::Bump(chestNode, 0.3f, 0.4f), 0.2f)
                               .Event(0.3f, *this, &QuestsScreen::PlayChestUnlockedSFX))
      .OnTrigger(COMPLETED)
      .Then("Unlocked");
  // Sets no visibility of its own: it follows Completed and keeps what that state has shown.
  _animator->State("Unlocked", clips::Pulse(claim, 0.05f).Loop());
  _animator
      ->State("Claimed", Clip()
                             .Active(timer, {{0, false}})
                             .Active(ended, {{0, false}})
                             .Active(bar.root, {{0, false}})
                             .Active(claim, {{0, false}})
                             .Active(claimed, {{0, true}})
                             .Active(missed, {{0, false}})
                             .Add(clips::PopIn(claimed, 0.3f))
                             .Alpha(chestNode, {{0, 1}, {0.3f, 0.5f}}))
      .OnTrigger(CLAIMED);
  _animator
      ->State("Expired", Clip()
                             .Active(timer, {{0, false}})
                             .Active(ended, {{0, true}})
                             .Active(bar.root, {{0, false}})
                             .Active(claim, {{0, false}})
                             .Active(claimed, {{0, false}})
                             .Active(missed, {{0, true}})
                             .Add(clips::FadeIn(ended, 0.3f))
                             .Add(clips::PopIn(missed, 0.3f))
                             .Alpha(chestNode, {{0, 1}, {0.3f, 0.5f}}))
      .OnTrigger(EXPIRED);
}

// Follows the same rule as the feature's GetQuestsOrdered. The debug panel's index counts in that
// list, so it matches the slots only while both sort alike. The quests come in by value, which
// leaves the caller's list in its own order.
Quests QuestsScreen::OrderChallenges(Quests quests) {
  std::ranges::stable_sort(quests, [](const auto& a, const auto& b) {
    if (a->State() != b->State()) return int(a->State()) < int(b->State());
    return a->ShowOrder() < b->ShowOrder();
  });
  return quests;
}

void QuestsScreen::Init(const Quests& quests, std::function<void(const RewardDefinition&)> giveReward,
                        Action giveFinalReward, QuestsData& data,
                        const std::vector<RewardDefinition>& finalRewards, QuestsTracking& questsTracking) {
  _data = &data;
  // Reset for each Init, so that the sound can be heard again at the next opening.
  _questCompletedSFXPlayed = false;
  _closeButton->Init([this] { OnCloseButtonPressed(); });
  _iconRewardsData = &RewardIcons();
  _iconChestsData = &GameData::Get().GetIconChestsData();
  _questsTracking = &questsTracking;

  // Slots of an earlier Init are removed first, or each quest would appear twice.
  for (const Ref<Node>& slot : std::exchange(_slots, {})) slot->Destroy();
  // The total is fixed here, and the loop below counts the done quests while it makes their slots.
  DoneCount count{0, int(quests.size())};
  for (const auto& quest : OrderChallenges(quests)) {
    count.done += quest->State() != EQuestState::IN_PROGRESS;
    const Ref<QuestsScreenSlot> slot =
        Instantiate<QuestsScreenSlot>(QuestsScreenSlot::kTemplate, _slotParent);
    slot->Init(quest, *_iconRewardsData, giveReward, [this] { PlayQuestCompletedSFX(); });
    _slots.push_back(slot->GetNode());
  }
  _generalQuestClaimButton->Init(std::move(giveFinalReward));

  // Expiry is tested before the count: once the time is up an unclaimed chest is missed, even with
  // 5 of 5 quests done. A chest already claimed passes this test by and is still shown as claimed
  // after the deadline.
  if (!data.ClaimedFinalReward() && data.Expired()) {
    // The flag is saved with the event, so the missed chest is tracked at the first opening after
    // the deadline and not at each one that follows.
    if (!data.ExpiredEventSent()) {
      questsTracking.TrackBonusRewardMissed();
      data.OnExpiredEventSent();
    }
    _animator->SetTrigger(EXPIRED);
  } else if (count.done < count.total || count.total == 0) {
    // An empty list comes here too: 0 of 0 would otherwise pass for finished and offer the chest.
    // The direct call fills in the time now, as the timer's first tick is a second away.
    UpdateTimer();
    _updateTimerDisposable = timers::Every(1, [this] { UpdateTimer(); });
  } else {
    // Set before the slots reach the sound event in their clips, so that the chest's own sound is
    // not mixed with theirs.
    _chestUnlocked = true;
    _animator->SetTrigger(COMPLETED);
    if (data.ClaimedFinalReward()) {
      // For a claimed chest both steps are taken back: the pending COMPLETED trigger is withdrawn,
      // so that the animator goes to Claimed without offering the button, and the quests may sound
      // again.
      _chestUnlocked = false;
      _animator->ResetTrigger(COMPLETED);
      _animator->SetTrigger(CLAIMED);
    }
  }
  // Shown in every state, so that the bar reads the same as the events tile.
  _generalQuestProgressBar->SetFillAmount(Share(count));
  _generalQuestProgressBarLabel->SetText(DoneText(count));
  // A claimed chest gets neither rows nor a click handler, so its balloon stays closed. A missed
  // one still shows what it held.
  if (!data.ClaimedFinalReward()) _chest->Init(*_iconRewardsData, finalRewards);
}

void QuestsScreen::UpdateTimer() {
  if (!_data) return;
  // The remaining time turns negative if the event ends while the popup is open; the lower bound
  // keeps the display at zero.
  _timerText->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(
      double(std::max<int64_t>(0, _data->GetRemainingTime())), 2, true));
}

void QuestsScreen::OnCloseButtonPressed() {
  // The timer's callback uses this screen, so it is stopped before the screen closes.
  _updateTimerDisposable = {};
  UiSystem::CloseScreen(*this);
}

void QuestsScreen::AnimateFinalChestRewards(const std::vector<RewardDefinition>& rewards) {
  // The rewards are already granted by the feature; this is only their showing. The popup turns to
  // Claimed when the chest reports back, and the Ref is tested then because the popup may have
  // been closed in the meantime.
  _updateTimerDisposable = {};
  ChestUtils::OpenChest(ChestSettings::ChestType::Premium, rewards, [screen = Ref(this)] {
    if (screen) screen->_animator->SetTrigger(CLAIMED);
  });
}

void QuestsScreen::AnimateRewards(const std::vector<RewardDefinition>& rewards, Action onFinished) {
  _rewardGiver->AnimateRewards(rewards, std::move(onFinished));
}

void QuestsScreen::PlayQuestCompletedSFX() {
  // Each completed slot calls this 0.1 seconds into its clip. With three of them waiting for their
  // claim, the first call plays the sound and the other two return here.
  if (_chestUnlocked || _questCompletedSFXPlayed) return;
  SoundsSystem::Play(SoundIds::StarHub(1));
  _questCompletedSFXPlayed = true;
}

void QuestsScreen::PlayChestUnlockedSFX() { SoundsSystem::Play(SoundIds::StarHub(3)); }

// The events tile

void QuestsEventsButton::Build(Node& root) {
  const look::Widget tile = look::Card(look::Widget(root).Size(940, 320), {940, 320}, look::Cream).Fill();
  _button = tile.Clickable().Named("Quests");
  const look::Widget scroll = look::Icon(tile, "quests/scroll", 220).Pin(anchor::Left, 40, 0);
  look::Glow(scroll, 300, look::Green);
  look::Title(tile, "ID_QUESTS_TITLE", 64).Align(anchor::Left).Size(560, 84).Pin(anchor::TopLeft, 300, -40);
  look::Paragraph(tile, "ID_QUESTS_MAIN_SCREEN_NORMAL_DESC", 600)
      .FontSize(40)
      .Align(anchor::Left)
      .Pin(anchor::TopLeft, 300, -118);
  const look::ProgressParts bar = look::ProgressBar(tile, {560, 56}, look::Green);
  look::Widget(bar.root).Pin(anchor::BottomLeft, 300, 24);
  _barFill = bar.fill;
  _progressLabel = bar.label;
  _badge = look::Badge(tile, "!");
}

void QuestsEventsButton::Init(const Quests& quests, Action onOpen) {
  // The list is copied but its quests are shared, so SetProgress reads their present states and
  // the tile needs no new Init when one of them is completed.
  _quests = quests;
  CommonInit(std::move(onOpen));
}

void QuestsEventsButton::SetProgress() {
  const DoneCount count = CountDone(_quests);
  _progressLabel->SetText(DoneText(count));
  _barFill->SetFillAmount(Share(count));
}

// The tooltip

void QuestsTooltip::Build(Node& root) {
  // Drawn a little to the left of the tab, which sits at the screen's edge.
  look::Widget(root).At(-60, 0);
  const look::Widget bubble = look::Widget(BuildBubble(root)).Named("QuestsTooltip").AsColumn(8).Padding(18);
  const look::Widget top = look::Row(bubble, 10);
  const look::Widget icon = look::Icon(top, "quests/scroll", 72);
  clips::Play(icon, clips::Wiggle(icon, 8, 1.2f).Loop());
  // A goal such as "Destroy blockers" is wider than the bubble on one line: it wraps, and the bubble grows.
  _questLabel = look::Paragraph(top, "", 250).FontSize(36).Align(anchor::Left);
  const look::ProgressParts bar = look::ProgressBar(bubble, {330, 52}, look::Green);
  _progressBar = bar.fill;
  _progressLabel = bar.label;
}

void QuestsTooltip::SetData(std::shared_ptr<ChallengeBase> challenge, Action openQuestsScreen,
                            Action onToolTipShown) {
  // Only stores what Show will use, so it has to be called first.
  _currentChallenge = std::move(challenge);
  _openQuestsScreen = std::move(openQuestsScreen);
  _onToolTipShown = std::move(onToolTipShown);
}

void QuestsTooltip::Show() {
  if (!_hapticManager) _hapticManager = ServiceLocator::GetService<HapticManager>();
  // The callback on the next line clears the feature's pending challenge. The animation is not
  // affected, as it works on the pointer given to SetData.
  Start(AnimateProgress());
  CallIfSet(_onToolTipShown);
}

// From one step before to where the quest stands now.
Task<> QuestsTooltip::AnimateProgress() {
  // The coroutine keeps its own shared pointer: the challenge stays alive across the waits even if
  // SetData puts another in its place.
  const std::shared_ptr<ChallengeBase> challenge = _currentChallenge;
  if (!challenge) co_return;
  _progressLabel->SetText("");
  // For a goal of 10 whose last step led from 6 to 7, the bar starts at 0.6 and ends at 0.7.
  const float start = challenge->GetProgressionNormalized(-1);
  _progressBar->SetFillAmount(start);
  co_await Seconds(0.2);
  _progressLabel->SetText(challenge->GetProgressAsString(-1));
  ShowGoalText(*_questLabel, *challenge);
  co_await Seconds(1);
  // Read after the pauses, so that progress made during them is already part of the end value.
  const float end = challenge->GetProgressionNormalized(0);
  // An animation time of zero skips the loop, and with it the division by that time.
  for (float t = 0; t < _animationTime;) {
    co_await NextFrame();
    t += frame::Delta();
    // From 0.6 to 0.7, half the time gives 0.65. The clamp stops a long last frame from carrying
    // the bar past 0.7.
    _progressBar->SetFillAmount(start + std::clamp(t / _animationTime, 0.f, 1.f) * (end - start));
  }
  if (_hapticManager) _hapticManager->ApplyHaptic(haptics::Pattern::MediumImpact);
  _progressLabel->SetText(challenge->GetProgressAsString(0));
  _progressBar->SetFillAmount(end);
  // Only from the home screen as the player left it: not over another screen, nor over a building being
  // placed.
  if (end >= 1 && QuestsTooltipComponent::IsHomeClear()) CallIfSet(_openQuestsScreen);
}

Ref<MainScreen> QuestsTooltipComponent::GetMainScreen() {
  // Looked up again whenever the kept Ref is empty, and null when no home screen is on the stack:
  // callers have to test the result.
  if (!_mainScreen) _mainScreen = UiSystem::GetStackedUiScreen<MainScreen>();
  return _mainScreen;
}

void QuestsTooltipComponent::SetData(const QuestsTooltipsData& data, Action tooltipClicked) {
  // The base gets the callback before the next line moves it away.
  TooltipComponent::SetData(data, tooltipClicked);
  _tooltipClicked = std::move(tooltipClicked);
  _questsTooltipsData = data;
  _screenChangeDisposable =
      UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
        UpdateVisibility(bool(screen.As<MainScreen>()));
        // Whoever opens the quests sees where each stands: what was still to be announced is old news.
        if (screen.As<QuestsScreen>()) DropAnnouncement();
      });
  // The home screen is already active when the controller attaches the tooltip, so the first check
  // is made here and does not wait for the next activation.
  CheckTooltipVisibility();
}

void QuestsTooltipComponent::UpdateVisibility(bool isInMainScreen) {
  if (isInMainScreen) return StartCheckingVisibility();
  StopCheckingVisibility();
}

void QuestsTooltipComponent::DropAnnouncement() {
  // Without a running task nothing is announced and the queue is not paused by this tooltip, so
  // there is nothing to undo.
  if (!_showing.IsRunning()) return;
  // A stopped task does not reach its own ending, so the lines below do that work: they forget the
  // quest, hide the bubble and let the play panel's queue run again. Without the last of these the
  // queue would stay paused.
  _showing.Stop();
  _announced = nullptr;
  HideTooltip(0);
  if (const Ref<MainScreen> home = GetMainScreen()) home->GetPlayPanel().PauseCommandQueue(false);
}

// The home screen as the player left it: no popup over it, and no building being placed.
bool QuestsTooltipComponent::IsHomeClear() {
  const Ref<UiPackage::UiScreen> top = UiSystem::GetTopScreen();
  return top && top.As<MainScreen>() && !InBuildMode();
}

void QuestsTooltipComponent::ForceShowTooltip() {
  if (const Ref<QuestsFeature> feature = _questsTooltipsData._questsFeature;
      feature && feature->ChallengeAboutToComplete())
    _announced = feature->ChallengeAboutToComplete();
  // One task at a time. The newer challenge has been stored above all the same, so a task still
  // waiting for a clear home screen will show the latest quest.
  if (IsShowing() || _showing.IsRunning()) return;
  // It outlasts a moment with its panel put away, and waits for it to come back.
  _showing = StartLasting(ShowTooltip(_questsTooltipsData.onScreenDurationSecs));
}

// Waits for the home screen to be clear, and shows the bubble for its time. Whatever covers the home screen
// meanwhile takes the bubble away, and it comes back in full once the home screen is clear again, so that a
// popup in between loses no announcement.
Task<> QuestsTooltipComponent::ShowTooltip(float timeShown) {
  for (bool shownInFull = false; !shownInFull;) {
    co_await WaitUntil([this] { return CanShowNow() && IsPlaceFree(); });
    // Holds the play panel's queue while the bubble is up. The release after the loop is reached
    // both when the time runs out and when the bubble is cut short.
    if (const Ref<MainScreen> home = GetMainScreen()) home->GetPlayPanel().PauseCommandQueue(true);
    TooltipComponent::ShowTooltip();
    shownInFull = true;
    // Counts frame by frame instead of waiting once, so that a cover is noticed on the next frame.
    // With 4 seconds to show and a popup after 3, the outer loop starts over and the bubble later
    // gets its full 4 seconds.
    for (float shown = 0; shown < timeShown; shown += frame::Delta()) {
      co_await NextFrame();
      // Its bar may have slid away, or its panel been put away, which takes the bubble with it.
      if (!CanShowNow() || !IsShowing()) {
        shownInFull = false;
        break;
      }
    }
    // The argument tells the two endings apart: 1 after a full showing, 0 when something cut it
    // short, as in DropAnnouncement.
    HideTooltip(shownInFull ? 1 : 0);
    if (const Ref<MainScreen> home = GetMainScreen()) home->GetPlayPanel().PauseCommandQueue(false);
  }
  // Kept until the bubble has been shown in full, since each new attempt needs the challenge
  // again.
  _announced = nullptr;
}

bool QuestsTooltipComponent::CanShowNow() const { return IsInSight() && IsHomeClear(); }

void QuestsTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  // The handler captures this component, so the subscription must not outlast it.
  _screenChangeDisposable = {};
}

void QuestsTooltipComponent::SetDataBeforeShow() {
  const Ref<Tooltip> instance = _tooltipInstance;
  const Ref<QuestsTooltip> tooltip = instance.As<QuestsTooltip>();
  const Ref<QuestsFeature> feature = _questsTooltipsData._questsFeature;
  if (!tooltip || !feature) return;
  // Once shown, the feature forgets its pending challenge. The component still holds it in
  // _announced, which lets a bubble that was cut short come back with the same quest.
  tooltip->SetData(_announced, _tooltipClicked, [feature] {
    if (feature) feature->OnTooltipShown();
  });
}
