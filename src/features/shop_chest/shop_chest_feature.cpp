/*
 * Runs the shop's free and premium chests, from the badge and tooltip on the main screen to the
 * opening and its rewards. Enable reads the configuration and subscribes to shop and screen
 * events, which attach the shelves and the tooltip. The selection screen draws the rewards in
 * advance, and a purchase hands out that same draw. Opening a free chest also sets the time of the
 * next one, from which readiness is worked out whenever a badge is refreshed. Closing a chest
 * makes a new draw for the next opening.
 */
#include "features/shop_chest/shop_chest_feature.h"

#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "core/utils/game_time_extension.h"
#include "core/utils/time_utils.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/coins/not_enough_coins_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/rewards/rewards_system.h"
#include "economy/sheets/economy_records.h"
#include "economy/shop/shop_screen.h"
#include "engine/async/timers.h"
#include "engine/engine.h"
#include "features/shop_chest/shop_chest_data.h"
#include "features/shop_chest/shop_chest_screens.h"
#include "features/shop_chest/shop_chest_tooltip.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using ChestType = ChestSettings::ChestType;
using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using UiPackage::UiSystem;

namespace {

// Below this many free chests a day, only the cooldown counts, on the player's own clock.
constexpr int kDailyRuleFrom = 2;

int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

}  // namespace

// Dereferences the result directly, so the data must exist before any method here uses it.
ShopChestData& ShopChestFeature::Data() const { return *GetData<ShopChestData>(); }

std::shared_ptr<JsonComposedPersistentData> ShopChestFeature::CreateData() {
  return std::make_shared<ShopChestData>();
}

void ShopChestFeature::Enable() {
  _shopShelfList.clear();
  const auto& remote = *ServiceLocator::GetService<RemoteSettingsSystem>();
  _rcmShopChestSettings = remote.GetConfigModel<rcm::RCM_ShopChest>();
  // Without a configuration nothing is subscribed and the feature stays idle. The product and each
  // chest are optional too: a missing chest leaves its draw empty, and an empty draw cannot be
  // opened.
  if (!_rcmShopChestSettings) return;
  if (_rcmShopChestSettings->product) {
    _premiumChestProduct = ServiceLocator::GetService<PromotionsSystem>()->GetProductByPackageId(
        _rcmShopChestSettings->product->id);
  }
  if (_rcmShopChestSettings->freeChest)
    _freeChestSettings.emplace(remote, _rcmShopChestSettings->freeChest->id);
  if (_rcmShopChestSettings->premiumChest)
    _premiumChestSettings.emplace(remote, _rcmShopChestSettings->premiumChest->id);

  // Subscribed before the ready time is set below, so that change already refreshes the badge.
  // With no free chest opened yet, the handler tracks no unlock for it.
  Disposables.Add(
      Data().IsFreeChestReady().SubscribeToChanges([this](bool ready) { IsFreeChestReady(ready); }));
  Disposables.Add(
      ShopScreen::OnShopOpen().Subscribe([this](const Ref<ShopScreen>& shop) { OnShopOpen(shop); }));
  Disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnScreenActivated(screen); }));
  // A new player has no stored time, and IsChestReady treats 0 as not ready, so the first chest
  // needs a real time. This repeats on each enable until a free chest has been opened.
  if (Data().GetAmountTotalFreeOpened() == 0) Data().ReadyToBeOpened(Now());
  _available.SetValue(IsShopChestAvailable());
}

// Lets go of the timer, whose callback uses this object, and clears the tooltip so that the next
// visit to the main screen can build a new one.
void ShopChestFeature::Disable() {
  _chestDisposable = {};
  if (_tooltip) _tooltip->Destroy();
  _tooltip = nullptr;
}

// Now and SetupChestReadyCheck both decide by this, which keeps the time written and the time
// compared on one clock. A daily amount of 1 uses the local clock, 2 or more the game clock.
bool ShopChestFeature::UsesGameClock() const {
  return _rcmShopChestSettings && _rcmShopChestSettings->freeChestDailyAmount >= kDailyRuleFrom;
}

int64_t ShopChestFeature::Now() const {
  return UsesGameClock() ? Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp()
                         : GameTimeExtension::CurrentLocalGameTimeTimestamp();
}

// Also publishes the answer through _isChestReady, so a call is more than a query. With a ready
// time of 1000, it is false at 999 and true from 1000 on.
bool ShopChestFeature::IsChestReady() {
  const int64_t readyAt = Data().GetNextTimeAvailabilityTimeStamp();
  _isChestReady.SetValue(readyAt > 0 && Now() >= readyAt);
  return _isChestReady.Value();
}

// The subtraction is done in 64-bit integers and only the difference becomes a float, which keeps
// large timestamps from losing seconds. A time already past gives 0.
float ShopChestFeature::FreeChestTimeToBeReady() const {
  return std::max(0.f, float(Data().GetNextTimeAvailabilityTimeStamp() - Now()));
}

std::string ShopChestFeature::FreeChestTimeToBeReadyFormatted() const {
  return Halvex::Oskerle::Utils::TimeUtils::FormatTime(FreeChestTimeToBeReady(), 2, true);
}

// The count of the day starts again only when an opening sends the next chest to midnight: the turn of the
// day by itself resets nothing.
void ShopChestFeature::ShopChestOpened(ChestType chestType) {
  // Counted first, because the check that follows compares the day's count including this opening.
  // A premium opening is counted but starts no cooldown.
  Data().IncreaseAmountOpenedChest(chestType);
  if (chestType == ChestType::Small) SetupChestReadyCheck();
}

void ShopChestFeature::SetupChestReadyCheck() {
  const int cooldown = _rcmShopChestSettings->freeChestCooldownTimeSeconds;
  if (UsesGameClock()) {
    const int64_t candidate = Now() + cooldown;
    // Both conditions must hold for the plain cooldown. With a daily amount of 3, the first two
    // openings wait for the cooldown and the third waits for midnight. With a cooldown of one
    // hour, an opening at 23:30 would come due at 00:30, so it also waits for midnight, only 30
    // minutes away.
    if (candidate < GameTimeExtension::NextDayGameTimeTimestamp() &&
        Data().GetAmountOpenedFreeChestPerDay() < _rcmShopChestSettings->freeChestDailyAmount) {
      Data().SetNextTimeAvailabilityTimeStamp(candidate);
    } else {
      Data().SetNextTimeAvailabilityTimeStamp(GameTimeExtension::NextDayGameTimeTimestamp());
      Data().ResetAmountOpenedChestPerDay();
    }
  } else {
    // Here the day's count is neither consulted nor reset; the cooldown may run past midnight.
    Data().SetNextTimeAvailabilityTimeStamp(Now() + cooldown);
  }
  // Replaces the handle of any earlier timer. The timer lasts only for this run; after a restart,
  // readiness comes from the stored time when a badge is next updated.
  _chestDisposable = timers::After(FreeChestTimeToBeReady(), [this] { IsFreeChestReady(true); });
}

// The argument only decides whether an unlock is tracked. The badge ignores it and asks the clock
// through IsChestReady.
void ShopChestFeature::IsFreeChestReady(bool isReady) {
  if (isReady && Data().GetAmountTotalFreeOpened() > 0)
    ServiceLocator::GetService<GameTrackingSystem>()->TrackChestUnlocked();
  UpdateBadge();
}

void ShopChestFeature::UpdateBadge() {
  // Worked out once, before any screen is looked up, so the main screen and the shelves show the
  // same state and _isChestReady is refreshed even with neither present.
  const bool ready = IsChestReady();
  if (const auto home = UiSystem::GetStackedUiScreen<MainScreen>())
    home->ShowShopNotificationBadge(IsShopChestAvailable() && ready, kBadgeKey);
  for (const Ref<ChestShopShelf>& shelf : _shopShelfList) {
    if (shelf) shelf->ShowNotificationBadge(ready);
  }
}

void ShopChestFeature::OnShopOpen(const Ref<ShopScreen>& shop) {
  if (!IsShopChestAvailable()) return;
  _shopScreen = shop;
  _shopShelfList.clear();
  const bool ready = IsChestReady();
  // The call returns a list of shelves, and all are kept because each carries its own badge.
  for (const Ref<ShopShelf>& shelf : shop->AddShopShelf(ChestShopShelf::kTemplate, ShopScreen::kAllPages)) {
    const Ref<ChestShopShelf> chestShelf = shelf.As<ChestShopShelf>();
    chestShelf->Init([this] { OnOpenChestSelection(); }, ready);
    _shopShelfList.push_back(chestShelf);
  }
}

// Called for every screen that is activated, but acts only on the main screen.
void ShopChestFeature::OnScreenActivated(const Ref<UiPackage::UiScreen>& screen) {
  const Ref<MainScreen> home = screen.As<MainScreen>();
  if (!home) return;
  _available.SetValue(IsShopChestAvailable());
  // The tooltip is kept between visits, so it is built once and again only after Disable has
  // cleared it.
  if (!_tooltip && IsShopChestAvailable()) {
    // Above the shop button, where the promotions' bubble shows.
    _tooltip = home->GetPlayPanel().ShopTooltipAnchor()->Add<ShopChestTooltipComponent>();
    _tooltip->SetupCommandQueue(MainScreenCommandQueue::ShopTooltips());
    _tooltip->SetData(*this, [this] { OpenSelectionScreenFromTooltip(); });
  }
  // The shelves belong to a shop visit; OnShopOpen fills the list again. The update that follows
  // therefore reaches only the main screen's badge.
  _shopShelfList.clear();
  UpdateBadge();
}

void ShopChestFeature::OpenSelectionScreenFromTooltip() {
  if (const auto home = UiSystem::GetStackedUiScreen<MainScreen>())
    home->OpenShop([this] { OnOpenChestSelection(); });
}

void ShopChestFeature::OnOpenChestSelection() {
  // Looked up afresh, since this can also be reached through the tooltip.
  _shopScreen = UiSystem::GetStackedUiScreen<ShopScreen>();
  UiSystem::ShowScreen<ShopChestSelectionScreen>([this](ShopChestSelectionScreen& screen) {
    // The shop's canvas stays off beneath the selection screen, so each way of closing that screen
    // must end in ShowShopCanvas.
    if (_shopScreen) _shopScreen->ActiveCanvas(false);
    // Stored before UpdateSelectionScreen runs, which passes its counts only to a stored screen.
    _shopChestSelectionScreen = screen;
    screen.Init(
        *this, [this] { OnCloseChestSelectionScreen(); }, [this] { OnBuyPremiumChest(); },
        [this] { OnBuyFreeChest(); });
    UpdateSelectionScreen();
  });
}

// Draws what the next openings will give, based on the number already opened and the player's
// level. The screen receives only the counts and the price, while the rewards wait in the members
// until a chest is opened. Calling this between a purchase and its opening would swap the
// contents.
void ShopChestFeature::UpdateSelectionScreen() {
  const int level = CurrentLevel();
  _freeRewards.clear();
  _premiumRewards.clear();
  if (_freeChestSettings)
    _freeRewards = _freeChestSettings->GetRandomRewards(Data().GetAmountOpenedChest(ChestType::Small), level);
  if (_premiumChestSettings)
    _premiumRewards =
        _premiumChestSettings->GetRandomRewards(Data().GetAmountOpenedChest(ChestType::Premium), level);
  if (_shopChestSelectionScreen) {
    _shopChestSelectionScreen->UpdateRewards(int(_freeRewards.size()), int(_premiumRewards.size()),
                                             _premiumChestProduct ? _premiumChestProduct->WholePrice() : 0);
  }
}

void ShopChestFeature::OpenChest(ChestType type, const std::vector<RewardDefinition>& rewards, Action onClose,
                                 std::function<void(int)> multiplier) {
  ChestUtils::OpenChest(type, rewards, std::move(onClose), std::move(multiplier), 1);
}

void ShopChestFeature::OnBuyFreeChest() {
  if (_freeRewards.empty()) return;
  // The group lives until the method returns, so it spans the count, the next ready time and the
  // rewards.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  OpenChest(
      ChestType::Small, _freeRewards, [this] { OnCloseFreeChestScreen(); },
      [this](int multiplier) { ApplyRvCoinsMultiplier(multiplier); });
  ShopChestOpened(ChestType::Small);
  AddRewardsToPlayerState(
      _freeRewards, ChestTransaction(TransactionLocation::FreeChestShop, TransactionPlacement::chest_rv));
}

// The coins that the video adds are granted at once, under their own placement.
void ShopChestFeature::ApplyRvCoinsMultiplier(int multiplier) {
  // The original amount was already granted at the opening, so only the difference is added. With
  // 100 coins and a multiplier of 2, the reward becomes 200 and 100 is granted; a multiplier of 1
  // adds nothing. The stored amount changes as well, so a second call would multiply the raised
  // figure.
  std::vector<RewardDefinition> extra;
  for (RewardDefinition& reward : _freeRewards) {
    if (reward.Type != ERewardType::Coins) continue;
    const int before = reward.Amount;
    reward.Amount *= multiplier;
    if (reward.Amount > before) extra.emplace_back(ERewardType::Coins, reward.Amount - before);
  }
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(
      extra, ChestTransaction(TransactionLocation::FreeChestShop, TransactionPlacement::chest_rv_coins_x2));
}

void ShopChestFeature::OnCloseFreeChestScreen() {
  for (const Ref<ChestShopShelf>& shelf : _shopShelfList) {
    if (shelf) shelf->ShowNotificationBadge(IsChestReady());
  }
  CloseChest();
}

void ShopChestFeature::OnBuyPremiumChest() {
  // An empty draw cannot be opened, so it is not sold either.
  if (!_premiumChestProduct || _premiumRewards.empty()) return;
  // Checked before the purchase starts, so a player short of coins is offered the way to the shop
  // instead.
  if (!PlayerData::Current().GetCoinsData().CanSpendCoins(_premiumChestProduct->WholePrice())) {
    UiSystem::ShowScreen<NotEnoughCoinsScreen>(
        [this](NotEnoughCoinsScreen& screen) { screen.Init([this] { OnGoToShop(); }, nullptr); });
    return;
  }
  const TransactionInfo info =
      ChestTransaction(TransactionLocation::PremiumChestShop, TransactionPlacement::chest_coins);
  // Nothing is opened, counted or granted until the purchase reports back. The callback reads
  // _premiumRewards at that moment, so the draw must stay untouched until then. The null
  // multiplier means that a premium chest has no coin multiplication.
  Disposables.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()
                      ->Buy(info, _premiumChestProduct)
                      .Subscribe([this](const ProductPtr&) {
                        OpenChest(ChestType::Premium, _premiumRewards, [this] { CloseChest(); }, nullptr);
                        ShopChestOpened(ChestType::Premium);
                        AddRewardsToPlayerState(_premiumRewards,
                                                ChestTransaction(TransactionLocation::PremiumChestShop,
                                                                 TransactionPlacement::chest_coins));
                      }));
}

// What the chest held was granted as it opened; the shop's counter catches up, and a new draw follows.
void ShopChestFeature::CloseChest() {
  if (_shopScreen) _shopScreen->RefreshCoins();
  // The opened count has changed and it feeds the draw. Without this, the next opening would hand
  // out the same rewards again.
  UpdateSelectionScreen();
}

void ShopChestFeature::OnGoToShop() {
  if (_shopChestSelectionScreen)
    UiSystem::CloseScreen(*_shopChestSelectionScreen, [this] { ShowShopCanvas(); });
}

// The shop's canvas returns in the close callback, while the badge is updated without waiting for
// it.
void ShopChestFeature::OnCloseChestSelectionScreen() {
  if (_shopChestSelectionScreen)
    UiSystem::CloseScreen(*_shopChestSelectionScreen, [this] { ShowShopCanvas(); });
  UpdateBadge();
}

void ShopChestFeature::ShowShopCanvas() {
  // Asks for the shop again instead of using _shopScreen, so nothing happens if it is no longer on
  // the stack.
  if (const auto shop = UiSystem::GetStackedUiScreen<ShopScreen>()) shop->ActiveCanvas(true);
}

TransactionInfo ShopChestFeature::ChestTransaction(TransactionLocation location,
                                                   TransactionPlacement placement) const {
  const auto shop = UiSystem::GetStackedUiScreen<ShopScreen>();
  // A default value counts as unset. If the shop is absent or its opening has no sub-placement,
  // shop_from_meta is recorded; otherwise the shop's own value carries over.
  const auto subPlacement =
      shop && shop->OpenTransaction().subPlacement != Tracking::TransactionSubPlacement{}
          ? shop->OpenTransaction().subPlacement
          : Tracking::TransactionSubPlacement::shop_from_meta;
  return TransactionInfo(location, placement, subPlacement);
}

// At the chest's opening, in the frame in which it was paid for or counted: a quit while the chest stands
// open loses nothing.
void ShopChestFeature::AddRewardsToPlayerState(const std::vector<RewardDefinition>& rewards,
                                               const TransactionInfo& transaction) {
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(rewards, transaction);
  ServiceLocator::GetService<GameTrackingSystem>()->TrackChestOpened(rewards, transaction.location);
}

std::shared_ptr<FeatureDebug> ShopChestFeature::CreateDebug() {
  return std::make_shared<ShopFeatureDebug>(*this);
}

// Sets the ready time to the present on the clock in use, then calls IsChestReady to publish the
// new state at once.
void ShopChestFeature::DEBUG_ReadyToBeOpened() {
  Data().ReadyToBeOpened(Now());
  IsChestReady();
}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> ShopFeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugFeatureShopChest>(*_feature);
}
