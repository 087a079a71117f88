/*
 * Drives the home screen's panels and its place among the tabs. Most movement comes from tweens
 * whose forward end is hidden and whose start is shown, so PlayForward puts panels away and
 * PlayBackward brings them back. OnScreenActivated follows the top screen and picks the tab state,
 * and a few flags remember what is away so that it is neither hidden twice nor wrongly restored.
 * Init subscribes and attaches the screen to the two command queues, and Deinit undoes this and
 * resets what a cached screen must not carry over.
 */
#include "economy/main_screen/main_screen.h"

#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "economy/coins/coins_panel.h"
#include "economy/events/events_screen.h"
#include "economy/lives/lives_panel.h"
#include "economy/main_screen/home_screen_parts.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/no_ads/no_ads_tooltip.h"
#include "economy/purchases/purchase_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/loading/reloading_view.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;
using PlayStates = PlayPanel::PlayStates;

namespace {

struct OnlyCoinsShown : Event<> {};

// Counts distinct keys, so repeats do no harm: adding "a" twice gives 1, and removing it once
// gives 0.
int Count(std::set<std::string>& keys, bool wanted, const std::string& key) {
  if (wanted) keys.insert(key);
  if (!wanted) keys.erase(key);
  return int(keys.size());
}

}  // namespace

Event<>& MainScreen::OnShowOnlyCoins() { return Global<OnlyCoinsShown>(); }

void MainScreen::Init(Action playButtonCallback, Action settingsButtonCallback) {
  // Init runs again on each visit; clearing first keeps the subscriptions from piling up.
  _disposable.Clear();
  _playAction = std::move(playButtonCallback);
  // Shop and events each close the other when their opening animation has finished, so the old tab
  // stays behind the new one until it is covered.
  _playPanel->Init([this] { OnPlayButton(); },
                   [this] { OpenShop([] { UiSystem::CloseScreen<EventsScreen>(); }); },
                   [this] { OpenEvents([] { UiSystem::CloseScreen<ShopScreen>(); }); });
  _settingsButton->Init(std::move(settingsButtonCallback));
  _playPanel->SetState(PlayStates::CityMap);
  // A product means that a purchase is running, and the tab buttons stay off until it becomes
  // null.
  _disposable.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()->InAppPurchaseInProcess().Subscribe(
      [this](const ProductPtr& product) { _playPanel->InteractableButtons(!product); }));
  _disposable.Add(
      UiSystem::OnScreenActivated().Subscribe([this](Ref<UiScreen> screen) { OnScreenActivated(screen); }));
  MainScreenCommandQueue::Idle().SetMainScreen(this);
  MainScreenCommandQueue::Main().SetMainScreen(this);
  _playPanel->SetMainScreen(this);
}

void MainScreen::Deinit() {
  // An empty list means that Init has not run since the last Deinit, so a repeated call does
  // nothing.
  if (_disposable.IsEmpty()) return;
  _disposable.Clear();
  NativeCrossPromoCanvas::Hide();
  MainScreenCommandQueue::Idle().UnsetMainScreen();
  MainScreenCommandQueue::Main().UnsetMainScreen();
  _playPanel->UnsetMainScreen();
  // Ends the running routines, among them a reward flight that would otherwise lift the curtain
  // later. The curtain is therefore reset below.
  StopTasks();
  _playPanel->Deinit();
  _settingsButton->Deinit();
  // Undoes ShowOnlyCoins if the screen is left before ShowAllButtons could.
  if (std::exchange(_playPanelAwayForCoins, false)) _playPanel->PlayButtonAnimation(true);
  // The screen is cached, and must not come back dark.
  _fadeState = false;
  _blackCurtain->SetBeginStateImmediately();
}

void MainScreen::OnScreenActivated(Ref<UiScreen> screen) {
  const bool isHome = bool(screen.As<MainScreen>());
  const bool isShop = bool(screen.As<ShopScreen>());
  const bool isTab = isHome || isShop || screen.As<EventsScreen>();
  _playPanel->SetAboveScreens(isTab && !isHome);
  if (isTab) {
    ShowTopCenterArea(isHome);
    _playPanel->SetState(isHome ? PlayStates::CityMap : isShop ? PlayStates::Shop : PlayStates::Events);
    // While the city builds it keeps the panels away, and a popup that closes over it must not bring them
    // back.
    if (!isHome || _playPanel->IsIn()) showHideAll->PlayBackward();
  } else {
    // Anything that is not a tab, such as a popup, sends the panels away; they return when a tab
    // is on top again.
    showHideAll->PlayForward();
  }
  if (!isHome) return NativeCrossPromoCanvas::Hide();
  // Home is in view again, so the next HideTopPanel has work to do.
  _topPanelHidden = false;
  NativeCrossPromoCanvas::Show(1);
}

void MainScreen::ExecuteCommandQueue(float delay) {
  // A new request replaces a running one, so two routines never draw from the queues at once.
  _commandsRoutine.Stop();
  _commandsRoutine = Start(CommandsRoutine(delay));
}

Task<> MainScreen::CommandsRoutine(float delay) {
  co_await Seconds(delay);
  // The main queue goes first and may wait for the screen to be free; the idle queue and the play
  // panel's own queue get their turn only after it.
  co_await MainScreenCommandQueue::Main().ExecuteCommandsWhenFree(this);
  MainScreenCommandQueue::Idle().MainCommandQueueFinishes();
  _playPanel->ExecuteCommandQueue();
}

bool MainScreen::IsFreeForPopups() const {
  return UiSystem::GetTopScreen().Get() == this && !ReloadingView::IsCovering() &&
         !KxUiController::This().IsExitPanelShown();
}

void MainScreen::HideTopPanel() {
  // Complete jumps to the hidden end. The flag limits this to once until home is shown again.
  if (std::exchange(_topPanelHidden, true)) return;
  topBarAnimation->Complete();
  noAdsAnimation->Complete();
  _starBarAnimation->Complete();
}

void MainScreen::RestartTopPanel() { _starBarAnimation->Restart(); }

void MainScreen::RewindTopPanel() { _starBarAnimation->Rewind(); }

void MainScreen::ForwardTopPanel() { _starBarAnimation->PlayForward(); }

void MainScreen::ShowTopPanel() { _starBarAnimation->PlayBackward(); }

void MainScreen::UpdateProgressBar() {
  if (_starBar) _starBar->UpdateProgressBar();
}

void MainScreen::UpdateStarBarStats(bool barCompleted) {
  if (_starBar) _starBar->UpdateStats(barCompleted);
}

// The play panel goes too: a guided step that shows only the coins must not be left by a level.
void MainScreen::ShowOnlyCoins(bool showPlusButton) {
  showHideAll->PlayForward();
  // The flag is raised only if the panel was in, so that ShowAllButtons does not bring back one
  // that something else had put away.
  if (_playPanel->IsIn()) {
    _playPanel->PlayButtonAnimation(false);
    _playPanelAwayForCoins = true;
  }
  _livesPanel->GetNode().SetActive(false);
  ShowTopBar(true, showPlusButton);
  OnShowOnlyCoins().Fire();
}

void MainScreen::ShowTopBar(bool active, bool showPlusButton) {
  // The start of this tween is the visible bar. Hiding therefore begins from there and plays out,
  // while showing just stays at the start.
  topBarAnimation->Rewind();
  if (!active) topBarAnimation->Restart();
  // The settings button follows the plus button, not the bar itself.
  _settingsButton->GetNode().SetActive(showPlusButton);
  ShowPlusButton(showPlusButton);
}

void MainScreen::ShowPlusButton(bool show) { _coinsPanel->ShowPlusButton(show); }

void MainScreen::ShowTopCenterArea(bool active) {
  // Leaving when nothing changes also keeps the tooltip from being tried again on each activation.
  if (_topCenterObject->IsActiveSelf() == active) return;
  _topCenterObject->SetActive(active);
  if (active) noAdsTooltip->TryShowTooltip();
}

void MainScreen::HideAllButtons() {
  NativeCrossPromoCanvas::Hide();
  // Marks the top panel as hidden, so a HideTopPanel that follows will not jump the tweens to
  // their end.
  _topPanelHidden = true;
  showHideAll->PlayForward();
  DisableInput();
}

void MainScreen::ShowAllButtons() {
  if (std::exchange(_playPanelAwayForCoins, false)) _playPanel->PlayButtonAnimation(true);
  ShowPlusButton(true);
  _livesPanel->GetNode().SetActive(true);
  _settingsButton->GetNode().SetActive(true);
  showHideAll->PlayBackward();
  EnableInput();
}

void MainScreen::RestorePanels() {
  // Unlike ShowAllButtons, this brings the play panel back no matter who put it away.
  _playPanel->PlayButtonAnimation(true);
  ShowAllButtons();
  NativeCrossPromoCanvas::Show(1);
  noAdsTooltip->TryShowTooltip();
}

void MainScreen::ShowFade(bool fadeIn) {
  // The exchange gives the former state, so asking for the present one does not start the curtain
  // again.
  if (std::exchange(_fadeState, fadeIn) == fadeIn) return;
  fadeIn ? _blackCurtain->SetEndState() : _blackCurtain->SetBeginState();
}

void MainScreen::ShowBgAndTopBar(bool show, bool showTopBar, bool showPlusButton) {
  // Rewards that need no top bar get no curtain either.
  if (!showTopBar) return;
  ShowFade(show);
  ShowTopBar(show, showPlusButton);
}

void MainScreen::OnPlayButton() {
  // From the shop or events the button only leads back home, and a second press starts the level.
  // The panels are put in place at once, without a slide, as the tab closes.
  if (PlayState().Value() != PlayStates::CityMap) {
    HidePanels();
    _topPanelHidden = false;
    showHideAll->RewindToBegin();
    return _playPanel->SetState(PlayStates::CityMap);
  }
  NativeCrossPromoCanvas::Hide();
  SoundsSystem::Play("button_next_level");
  ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::PlayButton);
  CallIfSet(_playAction);
}

void MainScreen::OpenShop(Action onShopAnimFinished) {
  HideTopPanel();
  const TransactionInfo opening(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                                Tracking::TransactionSubPlacement::shop_from_meta);
  // Holds the local values by reference, so it may be used only during the ShowScreen call.
  const auto init = [&](ShopScreen& shop) { shop.Init(opening, false, false); };
  // If the shop does not open, the panels hidden for it come back.
  if (!UiSystem::ShowScreen<ShopScreen>(init, std::move(onShopAnimFinished), true)) ShowAllButtons();
}

void MainScreen::OpenEvents(Action onEventsAnimFinished) {
  // Events already on top are left alone, so the top panel is not hidden for nothing.
  if (UiSystem::GetTopScreen().As<EventsScreen>()) return;
  HideTopPanel();
  UiSystem::ShowScreen<EventsScreen>(&EventsScreen::Init, std::move(onEventsAnimFinished));
}

void MainScreen::HidePanels() {
  NativeCrossPromoCanvas::Hide();
  UiSystem::CloseScreen<ShopScreen>();
  UiSystem::CloseScreen<EventsScreen>();
}

Ref<Node> MainScreen::AddButton(std::string_view buttonTemplate, bool isLeft, bool firstSibling) {
  const Ref<Node> button = Instantiate(buttonTemplate, isLeft ? leftButtonParent : rigthButtonParent);
  // Otherwise the button stays where it was added. A template that yields no node gives null to
  // the caller.
  if (button && firstSibling) button->SetAsFirstSibling();
  return button;
}

void MainScreen::ShowEventsNotificationBadge(bool available, const std::string& key) {
  // The badge gets the number of distinct keys that still want it, so one source withdrawing does
  // not clear another's.
  _playPanel->ShowEventsNotificationBadge(Count(_eventBadgeList, available, key));
}

void MainScreen::ShowShopNotificationBadge(bool available, const std::string& key) {
  _playPanel->ShowShopNotificationBadge(Count(_shopBadgeList, available, key));
}

void MainScreen::SpawnCoins(int amount, Vec2 coinIconPosition, Action onCoinsAnimationFinished) {
  _coinsPanel->SpawnEarnedCoins(amount, coinIconPosition, std::move(onCoinsAnimationFinished));
}

void MainScreen::AnimateRewards(std::vector<RewardDefinition> rewards, Action onFinished) {
  // Runs as a task of the screen: if Deinit stops it midway, onFinished is not called.
  Start(FlyRewards(std::move(rewards), std::move(onFinished)));
}

Task<> MainScreen::FlyRewards(std::vector<RewardDefinition> rewards, Action onFinished) {
  // Only coins and unlimited lives have a counter in the top bar to fly to.
  const bool showTopBar = std::ranges::any_of(rewards, [](const RewardDefinition& reward) {
    return reward.Type == ERewardType::Coins || reward.Type == ERewardType::InfiniteLives;
  });
  ShowBgAndTopBar(true, showTopBar, false);
  // Gives the top bar a frame to take its place before the items set off towards it.
  co_await NextFrame();
  const Completion<> arrived;
  _rewardsAnimator->AnimateItems(rewards, [arrived] { arrived.Complete(); });
  co_await arrived;
  // Lifts the curtain and slides the bar out, with the plus and settings buttons enabled again for
  // its next showing.
  ShowBgAndTopBar(false, showTopBar, true);
  CallIfSet(onFinished);
}
