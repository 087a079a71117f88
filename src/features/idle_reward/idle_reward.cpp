/*
 * Shows the idle reward as a bag of coins that is either ready to tap or counting down, with or
 * without a video to skip the wait. Build makes the nodes, then Init ties them to the feature,
 * which must happen before a tap or a tick can do anything. The feature holds the real state, and
 * this view asks it again on each tick and tap. A collection runs from the tap through the pay and
 * the coins' flight to OnCoinsAnimationFinished, which starts the next countdown.
 */
#include "features/idle_reward/idle_reward.h"

#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/animation/animator.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/idle_reward/idle_reward_feature.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace CityBuilder::UI {

namespace {

constexpr float kBagSize = 190;
constexpr float kSkipButtonSize = 132;

}  // namespace

void IdleReward::Build(Node& root) {
  offset = {0, 3.2f, 0};
  keepsToOpenView = true;
  const look::Widget content = look::Group(root, "IdleReward", {0, 0});
  hiddenUnderPopups = content;

  const look::Widget ready = look::Group(content, "Ready", {kBagSize, kBagSize});
  _readyRoot = ready;
  look::Glow(ready, 330);
  const look::Widget bag =
      look::IconButton(ready, "CollectIdleReward", look::Gold, "icons/coins_bag", kBagSize);
  // One node serves as both button and icon, so the coins later fly from the very spot that was
  // tapped.
  _coinButton = bag;
  _coinIcon = bag;
  clips::Play(bag, clips::Bob(bag, 12));
  _coinsLabel = look::Amount(ready, "icons/coin", "", 64).Pin(anchor::Top, 0, 70);

  const look::Widget cooldown = look::Group(content, "Cooldown", {300, 80});
  _cooldownRoot = cooldown;
  look::Icon(cooldown, "icons/coins_bag", 110).At(0, 90);
  // Each cooldown view has its own pill. Both go into _timerLabels and get the same text, so
  // switching between the views never shows an old time.
  _timerLabels.push_back(look::TimerPill(cooldown));

  const look::Widget cooldownRv = look::Group(content, "CooldownVideo", {300, 80});
  _cooldownRootRV = cooldownRv;
  look::Icon(cooldownRv, "icons/coins_bag", 110).At(0, 90);
  _timerLabels.push_back(look::TimerPill(cooldownRv));
  const look::Widget skip =
      look::RoundButton(cooldownRv, "SkipIdleReward", look::Blue, "icons/video", kSkipButtonSize).At(200, 0);
  _rvButton = skip;
  _rvButton->SetRvType(RvType::GetIdleReward);
  _rvButton->aDName = ADName::home_mfzs;

  const look::Widget arrow = look::Icon(content, "icons/hand", 120).At(110, -130).Rotate(-20);
  _tutorialArrow = arrow;
  clips::Play(arrow, clips::Bob(arrow, 24, 1));

  Animator& animator = root.Add<Animator>();
  _animator = animator;
  animator.State("Waiting").OnBool(IsReadyToCollect, false);
  animator.State("Ready", clips::Pulse(ready)).OnBool(IsReadyToCollect, true);
  // Collect and Restart are one-shot states that lead back to Waiting, while Waiting and Ready
  // follow the IsReadyToCollect flag that SetAvailable keeps up to date.
  animator.State("Collect", clips::Squash(bag)).OnTrigger(Collect).Then("Waiting");
  animator.State("Restart", clips::PopIn(content)).OnTrigger(Restart).Then("Waiting");
}

void IdleReward::Init(IdleRewardFeature& feature) {
  _idleRewardFeature = feature;
  _rewardsSystem = Orvalis::ServiceLocator::GetService<RewardsSystem>();
  _coinButton->Init([this] { OnCoinsClicked(); });
  _rvButton->Init([this] { OnRvWatched(); }, [this] { OnRVCancelled(); });
  _coinsLabel->SetText("+" + std::to_string(feature.GetRewardedCoins()));
  _animator->SetBool(IsFtux, !feature.IsFTUXDone());
  _animator->SetBool(IsReadyToCollect, feature.CanCollectIdleReward());
  SetAvailable(feature.CanCollectIdleReward());
  CheckAvailability();
  _tutorialArrow->SetActive(!feature.IsFTUXDone());
}

// Exactly one of the three views is active afterwards. With available false and a refreshable
// cooldown, the video view shows; with available false and no refresh, the plain one does; with
// available true, the bag shows whatever the refresh says. The animator's flag comes from the
// feature and not from the argument.
void IdleReward::SetAvailable(bool available) {
  const bool ready = _idleRewardFeature->CanCollectIdleReward();
  _animator->SetBool(IsReadyToCollect, ready);
  const bool refreshable = _idleRewardFeature->CanCooldownBeRefreshed();
  _readyRoot->SetActive(available);
  _cooldownRootRV->SetActive(!available && refreshable);
  _cooldownRoot->SetActive(!available && !refreshable);
}

void IdleReward::CheckAvailability() {
  // Called again after each collection, so the old countdown is dropped first; otherwise the
  // tickers would pile up.
  ClearSubscriptions();
  SetAvailable(_idleRewardFeature->CanCollectIdleReward());
  // A full bag says so once, and needs no countdown.
  if (UpdateTimer()) return;
  // The call above has already filled the labels, so the time is right from the start and not only
  // after the first second.
  _disposable.Add(timers::Every(1, [this] { UpdateTimer(); }));
}

// Returns true only when the bag is ready, which tells CheckAvailability not to start a ticker.
// Without a feature it returns false and touches nothing.
bool IdleReward::UpdateTimer() {
  if (!_idleRewardFeature) return false;
  if (_idleRewardFeature->CanCollectIdleReward()) {
    SetAvailable(true);
    ClearSubscriptions();
    _idleRewardFeature->ReadyToCollect();
    return true;
  }
  // The video's offer may come back during the countdown.
  SetAvailable(false);
  const std::string left =
      Halvex::Oskerle::Utils::TimeUtils::FormatTime(float(_idleRewardFeature->CurrentCooldown()), 2, true);
  for (const Ref<Label>& label : _timerLabels) label->SetText(left);
  return false;
}

// A tap while the bag is still filling, or while its coins are in the air, pays nothing.
void IdleReward::OnCoinsClicked() {
  if (!_idleRewardFeature || !_idleRewardFeature->CanCollectIdleReward()) return;
  SoundsSystem::Play(kCoinsSound);
  // Read once, before RewardCollected changes the feature's state, so the amount paid and the
  // amount shown flying are the same.
  const int coins = _idleRewardFeature->GetRewardedCoins();
  // The bag is emptied together with its pay, which the server hears of at once.
  std::optional<SaveGroup> claim(PersistenceDataSystem::SaveTogether());
  _rewardsSystem->AddReward(
      RewardDefinition(ERewardType::Coins, coins),
      TransactionInfo(TransactionLocation::IdleReward, Tracking::TransactionPlacement::city_hall,
                      Tracking::TransactionSubPlacement::from_meta));
  // Taken while the bag is still on show, since SetAvailable(false) below deactivates the node
  // that holds it.
  const Vec2 from = CoinIconScreenPosition();
  _idleRewardFeature->RewardCollected();
  // Ends the save group here, once both the pay and the emptied bag are in it, and not at the end
  // of the function, so the animation work stays outside.
  claim.reset();
  SetAvailable(false);
  _animator->SetTrigger(Collect);
  // The flight ends later, when this component may be gone. The callback therefore holds a Ref and
  // tests it before use.
  const Ref<IdleReward> self = *this;
  if (const auto home = UiPackage::UiSystem::GetStackedUiScreen<MainScreen>()) {
    home->SpawnCoins(coins, from, [self] {
      if (self) self->OnCoinsAnimationFinished();
    });
  } else {
    // With no home screen there is no flight to wait for, so the finish runs at once and the next
    // countdown still starts.
    OnCoinsAnimationFinished();
  }
}

Vec2 IdleReward::CoinIconScreenPosition() const {
  return Vec2(UiPackage::UiSystem::UiToScreen(_coinIcon->Position()));
}

void IdleReward::OnCoinsAnimationFinished() {
  _animator->SetTrigger(Restart);
  // The hand has done its work after a first collection, so it is hidden here without asking the
  // feature again.
  _tutorialArrow->SetActive(false);
  CheckAvailability();
}

// Changes no view itself: the running ticker asks the feature again within a second and brings the
// bag up if it can now be collected.
void IdleReward::OnRvWatched() {
  _idleRewardFeature->ResetCooldown();
  SoundsSystem::Play(kSkipSound);
}

void IdleReward::UpdateVisibility(bool visible) { GetNode().SetActive(visible); }

// Makes the button usable again, so that a cancelled video can be retried.
void IdleReward::OnRVCancelled() { _rvButton->SetInteractable(true); }

// The ticker and the button handlers hold a plain pointer to this component, so they are let go
// here along with its tasks.
void IdleReward::Deinit() {
  ClearSubscriptions();
  _coinButton->Deinit();
  _rvButton->Deinit();
  StopTasks();
}

}  // namespace CityBuilder::UI
