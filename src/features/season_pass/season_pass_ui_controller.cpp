/*
 * Connects the season pass service with the screens that show it. Screen and shop activations add
 * the tooltip, tutorial, events tile and shop shelves, while the Show methods open popups and pass
 * them callbacks that lead back into the service. The season's end is a chain: an optional
 * last-call offer, then the bank if the final tier was reached, then the leftovers, and at last
 * the caller's callback. That callback, the reward list and the claim flag are fields because the
 * chain spans several screens.
 */
#include "features/season_pass/season_pass_ui_controller.h"

#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/home_screen_parts.h"
#include "economy/main_screen/main_screen.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/season_pass/bar/season_pass_bar.h"
#include "features/season_pass/screens/season_pass_popups.h"
#include "features/season_pass/screens/season_pass_screen.h"
#include "features/season_pass/season_pass_config.h"
#include "features/season_pass/season_pass_leftovers.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_tutorial.h"
#include "features/sheets/feature_records.h"
#include "level/level_messages.h"
#include "level/rules/lives/lives_system.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tweens/tween_group.h"
#include "ui/widgets/ui_button.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;
using UiPackage::UiSystem;

namespace {

constexpr char kBadgeKey[] = "seasonpass";
// Shared by the tier animations and the wait that gives touches back, so that both last equally
// long.
constexpr float kUnlockSeconds = 0.5f;
// The tutorial's scroll down the tiers and back takes about as long.
constexpr float kTutorialScrollSeconds = 5.5f;

const TransactionInfo kBankTransaction(TransactionLocation::SeasonPass,
                                       TransactionPlacement::glimmerfold_pass_end,
                                       TransactionSubPlacement::from_events);

bool IsInfiniteTime(ERewardType type) {
  // The numeric ranges here and below lean on ERewardType's values and include both ends: 253
  // counts as infinite time, 254 does not. Renumbering the enum would shift rewards into the wrong
  // totals.
  return type == ERewardType::InfiniteLives || (int(type) >= 250 && int(type) <= 253);
}

bool IsBooster(ERewardType type) { return int(type) >= 100 && int(type) <= 103; }
bool IsPreBooster(ERewardType type) { return int(type) >= 200 && int(type) <= 203; }

}  // namespace

SeasonPassUiController::SeasonPassUiController(SeasonPassSystem& seasonPassSystem,
                                               const IconRewardsData& iconRewardsData,
                                               const IconChestsData& iconChestsData,
                                               const SeasonPassConfigNRewards& configNRewards,
                                               const Config& settings)
    : _seasonPassSystem(seasonPassSystem),
      _iconRewardsData(iconRewardsData),
      _iconChestsData(iconChestsData),
      _seasonPassConfigNRewards(configNRewards),
      _settings(settings) {
  _disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
  _disposables.Add(ShopScreen::OnShopOpen().Subscribe([this](const Ref<ShopScreen>& shop) {
    // The shop has laid out its own shelves by the next frame.
    _disposables.Add(timers::AfterFrames(1, [this, shop] { OnShopOpen(shop); }));
  }));
}

// Deinit may have run before; a second run finds the subscriptions cleared and no tooltip.
SeasonPassUiController::~SeasonPassUiController() { Deinit(); }

void SeasonPassUiController::Deinit() {
  _disposables.Clear();
  if (_tooltip) _tooltip->Destroy();
  _tooltip = nullptr;
}

Ref<MainScreen> SeasonPassUiController::GetMainScreen() {
  // The reference is looked up again whenever it is empty, and the result may still be null when
  // no main screen is stacked, so callers test it.
  if (!_mainScreen) _mainScreen = UiSystem::GetStackedUiScreen<MainScreen>();
  return _mainScreen;
}

void SeasonPassUiController::HideMainScreen() {
  // Each hide needs a matching ShowMainScreenPanels on the way out, or the main screen's panels
  // and the cross promotion stay hidden.
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
}

void SeasonPassUiController::ShowMainScreenPanels() {
  if (const Ref<MainScreen> home = GetMainScreen()) home->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show(1);
}

// Screens

void SeasonPassUiController::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  if (!SeasonPassSystem::IsShown() || !screen) return;
  if (const Ref<MainScreen> home = screen.As<MainScreen>()) {
    _mainScreen = home;
    // The main screen can be activated many times, but a tooltip is added only while none is held.
    if (!_tooltip) {
      _tooltip = home->GetPlayPanel().EventsTooltipAnchor()->Add<SeasonPassTooltipComponent>();
      // The queue is set before SetData, because SetData ends with a visibility check that may
      // want to queue the bubble at once.
      _tooltip->SetupCommandQueue(MainScreenCommandQueue::EventsTooltips());
      _tooltip->SetData(_seasonPassSystem, [this] { OpenSeasonPassFromTooltip(); });
    }
    // The exchange returns the old value, so the tutorial is added at the first activation only,
    // and the flag stays set for this controller's life.
    if (!std::exchange(_tutorialAdded, true)) AddTutorial(*home);
    UpdateBadge();
  } else if (const Ref<EventsScreen> events = screen.As<EventsScreen>()) {
    // A tile still held means the events screen already has its button, so a second activation
    // adds none.
    if (!_seasonPassSystem.IsSeasonPassAvailable() || _eventsButton) return;
    const Ref<Node> tile = events->AddButton(SeasonPassEventsButton::kTemplate, true);
    // The events screen may return no tile; the field then stays empty, and the next activation
    // tries again.
    if (!tile) return;
    _eventsButton = tile->Get<SeasonPassEventsButton>();
    _eventsButton->Init(_seasonPassSystem, _seasonPassSystem.EventName(),
                        [this] { ShowMainScreenFromEvents(); });
  }
}

void SeasonPassUiController::AddTutorial(MainScreen& home) {
  TutorialSequence& tutorial = SeasonPassTutorialTrigger::Sequence();
  Node& holder = home.GetNode().AddChild("SeasonPassTutorial");
  holder.Add<SeasonPassTutorialTrigger>();
  // The action names must match those in the loaded sequence, since each observer completes the
  // step whose definition it is given.
  holder.Add<SeasonPassGoToMainScreenObserver>(tutorial.Action("SeasonPass_GoHome"));
  holder.Add<SeasonPassScreenScrollObserver>(tutorial.Action("SeasonPass_Scroll"), kTutorialScrollSeconds);
  Node& bar = home.GetStarBar()->GetNode();
  const TutorialActionDefinition& tapBar = tutorial.Action("SeasonPass_TapBar");
  // This step is completed by the star bar's own button, so the observer sits on the bar's node
  // and not on the holder.
  bar.Add<TutorialActionObserverButtonClick>(tapBar, bar.Get<PushButton>());
  // Above the tutorial's fade, the one thing to tap.
  bar.Add<TutorialUIElement>(std::vector{&tapBar});
}

void SeasonPassUiController::OnShopOpen(const Ref<ShopScreen>& shopScreen) {
  if (!SeasonPassSystem::IsShown() || !shopScreen) return;
  // The shop is remembered before the sale conditions are tested, so UpdateShopPages can reach it
  // even when no shelf is added.
  _shopScreen = shopScreen;
  const SeasonPassData& data = *_seasonPassSystem.Data();
  // The premium pass is put on the shelves only while the season runs, has not expired and premium
  // is not yet owned.
  if (!_seasonPassSystem.IsSeasonPassAvailable() || data.Expired() || data.PremiumBought()) return;
  // The list must hold this shop's shelves only; OnPurchaseSeasonPassPremiumScreenClosed later
  // hides the ones found in it.
  _shopShelfList.clear();
  for (const Ref<ShopShelf>& shelf : shopScreen->AddShopShelf(SeasonPassShopShelf::kTemplate, -1)) {
    const Ref<SeasonPassShopShelf> seasonShelf = shelf.As<SeasonPassShopShelf>();
    seasonShelf->Init(_seasonPassSystem.Product(), _seasonPassSystem.EventName(),
                      [this] { ShowBuyScreenFromShop(); });
    _shopShelfList.push_back(seasonShelf);
  }
}

void SeasonPassUiController::ShowMainScreen(Action closeCallback) {
  if (!SeasonPassSystem::IsShown()) return;
  HideMainScreen();
  // Kept until CloseMainScreen, which also serves as the end of the expired path.
  _closeCallback = std::move(closeCallback);
  const rcm::RCM_SeasonPass& season = _seasonPassConfigNRewards.Season();
  // The screen gets data to show and actions to call; giving rewards, buying and ending the season
  // stay with this controller and the service.
  _seasonPassScreen = UiSystem::ShowScreen<SeasonPassScreen>([this, &season](SeasonPassScreen& screen) {
    screen.Init(
        *_seasonPassSystem.Data(), _iconRewardsData, _iconChestsData, _seasonPassConfigNRewards, _settings,
        _seasonPassSystem.IsBankUnlocked(), season.eventName, season.showUnlockRVPercentage,
        [this](int index, bool free, Action given) {
          _seasonPassSystem.GiveRewards(index, free, std::move(given));
        },
        [this] { ShowBuyScreenFromShop(); }, [this] { CloseMainScreen(); },
        [this] { ShowStepByStepScreen(); }, [this] { CloseAndExpiredMainScreen(); },
        [this](SeasonPassTier& tier) { UnlockRVTier(tier); });
  });
}

void SeasonPassUiController::OpenSeasonPassFromTooltip() {
  if (!SeasonPassSystem::IsShown()) return;
  if (const Ref<MainScreen> home = GetMainScreen()) home->OpenEvents([this] { ShowMainScreenFromEvents(); });
}

void SeasonPassUiController::CloseMainScreen() {
  // The panels and the badge are restored first, so the callback finds the main screen in its
  // normal state.
  ShowMainScreenPanels();
  UpdateBadge();
  // The field is emptied before the call, so a callback that opens the screen again can store a
  // new one without losing it.
  CallIfSet(std::exchange(_closeCallback, nullptr));
}

// A level-up that opened the screen waits for its close callback, expired season or not.
void SeasonPassUiController::CloseAndExpiredMainScreen() {
  _seasonPassSystem.EndCurrentSeasonPass([this] { CloseMainScreen(); });
}

void SeasonPassUiController::ShowWelcomeScreen(const std::string& title, Action closeCallback) {
  HideMainScreen();
  UiSystem::ShowScreen<SeasonPassWelcomeScreen>(
      [this, title, closeCallback](SeasonPassWelcomeScreen& screen) {
        screen.Init(title, [this, closeCallback] {
          ShowMainScreenPanels();
          CallIfSet(closeCallback);
        });
      });
}

void SeasonPassUiController::ShowComingSoonScreen(Action finishCallback) {
  // The callback also runs when the feature is not shown, so that a flow waiting for this popup
  // goes on.
  if (!SeasonPassSystem::IsShown()) return CallIfSet(finishCallback);
  UiSystem::ShowScreen<SeasonPassComingSoonScreen>(
      [finishCallback](SeasonPassComingSoonScreen& screen) { screen.Init(finishCallback); });
}

void SeasonPassUiController::ShowStepByStepScreen() {
  if (!SeasonPassSystem::IsShown()) return;
  UiSystem::ShowScreen<SeasonPassStepByStepScreen>(
      [](SeasonPassStepByStepScreen& screen) { screen.Init(nullptr); });
}

void SeasonPassUiController::ShowGameNotificationReminder(int daysLeft, Action finishCallback) {
  HideMainScreen();
  const std::string title = _seasonPassSystem.EventName();
  UiSystem::ShowScreen<SeasonPassInGameNotificationScreen>(
      [this, daysLeft, title, finishCallback](SeasonPassInGameNotificationScreen& screen) {
        screen.SetDays(daysLeft, title, [this, finishCallback] {
          // The callback runs before the panels return here, the reverse of ShowWelcomeScreen's
          // order.
          CallIfSet(finishCallback);
          ShowMainScreenPanels();
        });
      });
}

// The premium pass

void SeasonPassUiController::ShowBuyScreen(const TransactionInfo& info, ProductPtr product,
                                           std::function<void(ProductPtr)> onProductPurchased) {
  // With premium already owned or no product to sell nothing opens, and onProductPurchased is not
  // called.
  if (_seasonPassSystem.Data()->PremiumBought() || !product) return;
  // The full tier count is passed, so the offer lists the unclaimed premium rewards of the whole
  // season and not just those of the tiers reached so far.
  const PremiumRewardsNotClaimed counts =
      GetPremiumRewardsNotClaimed(_seasonPassConfigNRewards.GetRewardsAmount());
  const int currentMaxLives = ServiceLocator::GetService<LivesSystem>()->MaxLives();
  // Everything is captured by value, the referenced transaction info included, because the
  // purchase happens long after this call has returned.
  UiSystem::ShowScreen<SeasonPassBuyScreen>([=, this](SeasonPassBuyScreen& screen) {
    screen.Init(
        _settings.maxLives, counts.infiniteTime, counts.coins, counts.boosters + counts.preBoosters, product,
        currentMaxLives,
        [this, info, product, onProductPurchased] {
          _seasonPassSystem.BuyProduct(info, product, onProductPurchased, nullptr);
        },
        nullptr);
  });
}

void SeasonPassUiController::ShowBuyScreenFromShop() {
  if (!SeasonPassSystem::IsShown()) return;
  ShowBuyScreen({TransactionLocation::SeasonPass, TransactionPlacement::iap,
                 TransactionSubPlacement::glimmerfold_pass_from_events},
                _seasonPassSystem.Product(),
                [this](const ProductPtr& product) { OnPurchaseSeasonPassPremiumScreenClosed(product); });
}

void SeasonPassUiController::OnPurchaseSeasonPassPremiumScreenClosed(const ProductPtr& /*product*/) {
  if (_seasonPassScreen) _seasonPassScreen->OnPurchaseSeasonPassPremium();
  UpdateShopPages();
  // A bought pass is offered no more.
  for (const Ref<SeasonPassShopShelf>& shelf : _shopShelfList) {
    if (shelf) shelf->GetNode().SetActive(false);
  }
  // Only a purchase from the last-call screen goes past this point, and the flag is cleared so
  // that it does so once. Purchases from the shop or the season screen stop here.
  if (!std::exchange(_needsToClaimEndRewards, false)) return;
  // The list was made before premium was owned, so the premium rewards are added now, ahead of the
  // claim that gives them out.
  if (_seasonPassRewards) _seasonPassRewards->FillPremiumRewardList();
  // The screen's claim action hands the leftovers out, once.
  if (const Ref<SeasonPassEndsLastCallScreen> lastCall = std::exchange(_lastCallScreen, nullptr)) {
    lastCall->OnClaim();
  }
}

void SeasonPassUiController::ShowGiveRewardScreen(const RewardDefinition& reward,
                                                  std::function<void(bool watched)> onClosed) {
  const Ref<SeasonPassGiveRewardScreen> screen = UiSystem::ShowScreen<SeasonPassGiveRewardScreen>(
      [reward, onClosed](SeasonPassGiveRewardScreen& shown) { shown.Init(reward, onClosed); });
  // When the screen cannot be shown nobody would close it, so the caller is told at once that
  // nothing was watched.
  if (!screen && onClosed) onClosed(false);
}

void SeasonPassUiController::AnimateRewards(const std::vector<RewardDefinition>& rewards,
                                            Action rewardsGiven) {
  // Falls back from the season screen to the main screen to no animation at all; on each route
  // rewardsGiven is handed on, so the caller's flow does not depend on which screen is open.
  if (_seasonPassScreen) return _seasonPassScreen->AnimateRewards(rewards, std::move(rewardsGiven));
  if (const Ref<MainScreen> home = GetMainScreen())
    return home->AnimateRewards(rewards, std::move(rewardsGiven));
  CallIfSet(rewardsGiven);
}

void SeasonPassUiController::OnRewardGiven(int index, bool free) {
  if (!_seasonPassScreen) return;
  _seasonPassScreen->OnRewardGiven(index, free);
  // The slot scrolls on to the next row when its collect animation is over.
  if (index != 0 || !free) ToggleMainScreenScrollInteraction(false);
  UpdateBadge();
}

void SeasonPassUiController::ToggleMainScreenScrollInteraction(bool enabled) {
  if (_seasonPassScreen) _seasonPassScreen->ToggleScrollRect(enabled);
}

void SeasonPassUiController::UnlockRVTier(SeasonPassTier& tier) {
  // Read before the stars are published, since the message may itself move the count. The tier to
  // open and the forced milestone below both start from this value.
  const int milestone = _seasonPassSystem.RewardsMilestoneCount();
  SeasonPassData& data = *_seasonPassSystem.Data();
  // Publishes exactly the stars still missing: with 40 needed and 25 earned the message carries
  // 15. Going through the message lets its other listeners, such as the tracking, see these stars
  // too.
  broker::Publish(GlobalGameMessages::GameplayMessages::StarsEarnedMessage{
      data.StarsToNextReward() - data.StarsEarned(),
      {TransactionLocation::SeasonPass, TransactionPlacement::season_pass_unlock_rv,
       TransactionSubPlacement::from_season_pass}});
  _seasonPassSystem.SetSpecialProgressBar(data.StarsEarned());
  if (_seasonPassScreen) {
    _seasonPassScreen->UnlockRVTier(tier, kUnlockSeconds);
    // There is no next tier when the unlocked one is the last row, hence the other branch.
    if (const Ref<SeasonPassTier> next = _seasonPassScreen->GetTier(milestone + 1)) {
      next->ConvertToAvailable(kUnlockSeconds);
    } else {
      // The last row has nothing to turn available, which would give the touches back.
      _seasonPassScreen->Start([]() -> Task<> {
        // The lambda must stay without captures: they would live in the temporary closure, which
        // is gone once the statement ends, while the coroutine still waits.
        co_await Seconds(kUnlockSeconds);
        UiSystem::SetTouchesAvailability(true);
      }());
    }
  }
  // Sets the count to one past the value read at the start, whatever the star message has already
  // done to it: from 7 it ends at 8.
  _seasonPassSystem.ForceRewardMilestone(milestone + 1);
}

void SeasonPassUiController::UpdateProgressBar(bool seasonPassEnds) {
  if (const Ref<MainScreen> home = GetMainScreen()) home->UpdateStarBarStats(true);
  if (seasonPassEnds) UpdateBadge();
}

void SeasonPassUiController::UpdateBadge() {
  const bool available = _seasonPassSystem.IsSeasonPassAvailable() && HaveRewardsReadyToClaimed();
  // Called from many places, so the main screen is only touched when the answer changes.
  if (available == _lastAvailableState) return;
  const Ref<MainScreen> home = GetMainScreen();
  // Returning before the new state is stored leaves the change pending, so the next call with a
  // main screen present applies it.
  if (!home) return;
  _lastAvailableState = available;
  home->ShowEventsNotificationBadge(available, kBadgeKey);
}

void SeasonPassUiController::UpdateShopPages() {
  if (!_seasonPassSystem.Data()->PremiumBought() && _shopScreen) _shopScreen->UpdatePages();
}

bool SeasonPassUiController::HaveRewardsReadyToClaimed() const {
  const SeasonPassData& data = *_seasonPassSystem.Data();
  const int tiers = _seasonPassConfigNRewards.GetRewardsAmount();
  // The tier at the current count is included, as it can already be claimed, and the tier total
  // caps the loop: with 30 tiers, a count of 4 checks 0 to 4 and a count of 30 checks 0 to 29.
  for (int tier = 0; tier < tiers && tier <= data.RewardsMilestoneCount(); ++tier) {
    if (!data.IsClaimedMilestoneReward(tier, false)) return true;
    // An unclaimed premium reward counts only when premium is owned; otherwise the badge would
    // point at something that cannot be taken.
    if (data.PremiumBought() && !data.IsClaimedMilestoneReward(tier, true)) return true;
  }
  return false;
}

// The season's end

void SeasonPassUiController::ShowSeasonPassEndsScreen(Action rewardsFinished) {
  SoundsSystem::Play("jingle_level_complete");
  const SeasonPassData& data = *_seasonPassSystem.Data();
  // The ending season's own tiers: once the state is WAITING_NEXT, the service answers with the pre-season
  // bar's.
  const int n = _seasonPassConfigNRewards.AllRewardsCount();
  const int m = data.RewardsMilestoneCount();
  // With nothing left to claim and the final tier not reached, the end passes without a screen.
  // For n = 30, m = 12 finishes here, but m = 29 goes on, because the bank is still to be opened.
  if (data.AllRewardsHasBeenClaimed() && m < n - 1) return CallIfSet(rewardsFinished);
  _rewardsFinished = std::move(rewardsFinished);
  // OnBuyPremiumFromEndsScreen raises this flag before the purchase is settled, so a cancelled one
  // can leave it set. Clearing it keeps an old attempt from affecting this end.
  _needsToClaimEndRewards = false;
  // A fresh list, or a second season's end in this run would hand out the first one's again.
  _seasonPassRewards =
      std::make_unique<SeasonPassRewards>(*_seasonPassSystem.Data(), _seasonPassConfigNRewards);
  HideMainScreen();
  if (_settings.claimFreeLeftovers) _seasonPassRewards->FillFreeRewardList();
  // Tiers count from 0, so the last of n tiers is n - 1: with 30 tiers the bank opens from a count
  // of 29.
  const bool bankReached = m >= n - 1;
  // A premium owner gets no offer and goes straight on to the bank or the leftovers.
  if (data.PremiumBought()) {
    if (_settings.claimPremiumLeftovers) _seasonPassRewards->FillPremiumRewardList();
    return bankReached ? ClaimSeasonPassEndWithBank() : ClaimLeftovers();
  }
  // Players who got too little out of the season are not offered premium: with a threshold of 5, m
  // = 4 goes to the leftovers and m = 5 sees the offer. Reaching the bank brings the offer
  // whatever the threshold.
  if (!bankReached && m < _settings.showLastCallAfterXMilestone) return ClaimLeftovers();
  // The offer shows what premium would give right now, so without the bank it counts only the
  // tiers up to m.
  const PremiumRewardsNotClaimed counts = GetPremiumRewardsNotClaimed(bankReached ? n : m);
  const ProductPtr product = _seasonPassSystem.Product();
  const ProductPtr offer = LastCallProduct(bankReached);
  // One setup serves both versions of the screen. It captures by value, since its callbacks run
  // after this method has returned.
  const auto init = [=, this](SeasonPassEndsLastCallScreen& screen) {
    screen.Init(
        counts.infiniteTime, counts.coins, counts.boosters + counts.preBoosters, counts.specialBuildings,
        counts.chests, _settings.safePremiumCoinsPerStar, product, offer,
        [this](const ProductPtr& bought) { OnBuyPremiumFromEndsScreen(bought); },
        [this, bankReached] { bankReached ? ClaimSeasonPassEndWithBank() : ClaimLeftovers(); });
  };
  if (bankReached) {
    // Kept so that a completed purchase can trigger the screen's claim from
    // OnPurchaseSeasonPassPremiumScreenClosed.
    _lastCallScreen = UiSystem::ShowScreen<SeasonPassEndsLastCallScreen>(init);
  } else {
    _lastCallScreen = UiSystem::ShowScreen<SeasonPassEndsLastCallNoBankScreen>(
        [init](SeasonPassEndsLastCallNoBankScreen& screen) { init(screen); });
  }
}

ProductPtr SeasonPassUiController::LastCallProduct(bool bank) const {
  const auto* record = bank ? _settings.lastCallBankProduct : _settings.lastCallNoBankProduct;
  // Without a last-call record in the settings, the regular product is offered.
  return record ? std::make_shared<ProductPackageDefinition>(*record) : _seasonPassSystem.Product();
}

void SeasonPassUiController::OnBuyPremiumFromEndsScreen(const ProductPtr& product) {
  // Set before the purchase starts, because the purchase callback reads it to tell a last-call
  // sale from an ordinary one.
  _needsToClaimEndRewards = true;
  _seasonPassSystem.BuyProduct(
      {TransactionLocation::SeaonPassLastCall, TransactionPlacement::iap,
       TransactionSubPlacement::glimmerfold_pass_from_events},
      product, [this](const ProductPtr& bought) { OnPurchaseSeasonPassPremiumScreenClosed(bought); },
      nullptr);
}

void SeasonPassUiController::ClaimSeasonPassEndWithBank() {
  const SeasonPassData& data = *_seasonPassSystem.Data();
  const bool premium = data.PremiumBought();
  const int stars = data.SpecialProgressBar();
  // A fixed minimum plus a price for each star: a minimum of 100, 20 stars and 2 coins a star give
  // 140. Premium is read at this moment, so a pass bought on the last-call screen already earns
  // the premium rates.
  const int coins = premium ? _settings.safePremiumMinCoins + stars * _settings.safePremiumCoinsPerStar
                            : _settings.safeFreeMinCoins + stars * _settings.safeFreeCoinsPerStar;
  // Granted before the screen shows, so that a quit meanwhile loses nothing, and recorded with its coins, so
  // that the end run again after a kill shows the bank without paying it twice.
  if (!data.BankPaid()) {
    // The guard's scope covers both the coins and the paid mark; moving either one out would let a
    // save hold one without the other.
    const SaveGroup claim = PersistenceDataSystem::SaveTogether();
    _seasonPassSystem.AddSafeReward({ERewardType::Coins, coins}, kBankTransaction);
    _seasonPassSystem.Data()->OnBankPaid();
  }
  // The screen opens even when the bank was paid earlier, and its closing leads on to the
  // leftovers, so the chain still reaches the caller's callback.
  UiSystem::ShowScreen<SeasonPassOpenBankScreen>([this, coins, premium](SeasonPassOpenBankScreen& screen) {
    screen.InitOpenBank(coins, premium);
    screen.Init([this] { ClaimLeftovers(); });
  });
}

void SeasonPassUiController::ClaimLeftovers() {
  // With no list there is nothing to hand out, but the caller still gets its callback.
  if (!_seasonPassRewards) return CallIfSet(std::exchange(_rewardsFinished, nullptr));
  _seasonPassRewards->FillRewardLists();
  // The list and the callback are both moved out of their fields, so a second call takes the
  // branch above and neither gives the rewards nor calls back again.
  _seasonPassSystem.AddLeftoversRewardsAfterSeasonEnds(std::move(_seasonPassRewards),
                                                       std::exchange(_rewardsFinished, nullptr));
}

SeasonPassUiController::PremiumRewardsNotClaimed SeasonPassUiController::GetPremiumRewardsNotClaimed(
    int milestonesCount) const {
  PremiumRewardsNotClaimed counts;
  const SeasonPassData& data = *_seasonPassSystem.Data();
  const int tiers = _seasonPassConfigNRewards.GetRewardsAmount();
  // The given milestone is included and the tier total caps the loop: of 30 tiers, 12 covers 0 to
  // 12, and 30 covers 0 to 29.
  for (int tier = 0; tier <= milestonesCount && tier < tiers; ++tier) {
    // Here true means the premium track, the opposite of the flag in the config calls below.
    if (data.IsClaimedMilestoneReward(tier, true)) continue;
    // The second argument asks for the free track.
    if (_seasonPassConfigNRewards.GetChestType(tier, false) != ChestSettings::ChestType::None)
      ++counts.chests;
    for (const RewardDefinition& reward : _seasonPassConfigNRewards.GetMilestoneRewards(tier, false)) {
      if (reward.Type == ERewardType::Coins) {
        // A reward may have a fixed amount or a range, and the larger figure is counted: an amount
        // of 0 with a range up to 100 adds 100. The coin total is thus an upper bound for ranged
        // rewards.
        counts.coins += std::max(reward.Amount, reward.RangeAmount.y);
      } else if (IsInfiniteTime(reward.Type)) {
        counts.infiniteTime += reward.Amount;
      } else if (IsBooster(reward.Type)) {
        counts.boosters += reward.Amount;
      } else if (IsPreBooster(reward.Type)) {
        counts.preBoosters += reward.Amount;
      } else if (reward.Type == ERewardType::SpecialBuilding) {
        // Buildings are counted one per reward, whatever the amount. Reward types without a branch
        // here do not appear in the totals.
        ++counts.specialBuildings;
      }
    }
  }
  return counts;
}
