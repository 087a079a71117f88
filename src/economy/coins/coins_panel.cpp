/*
 * Runs a counter whose number is kept apart from the wallet, so that earned coins can be seen
 * arriving. RefreshPendingTransactions turns recorded gains into flying icons, each carrying a
 * share of the sum, and every landing adds its share to the shown number. The list of icons in
 * flight ties the methods together: it blocks the jump on screen focus, it is subtracted when a
 * new refresh starts, and the waiting callbacks run when a landing empties it.
 * SetActualStateImmediately is the short cut that drops the flight and shows the wallet.
 */
#include "economy/coins/coins_panel.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/utils/string_extensions.h"
#include "economy/main_screen/main_screen.h"
#include "economy/shop/shop_screen.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/effects/haptic_manager.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/tween_setup.h"

using UiPackage::UiSystem;

namespace {

int WalletCoins() { return PlayerData::Current().GetCoinsData().Coins(); }

void OpenStore() {
  // Asked before the shop is shown, because afterwards the shop itself may be the top screen.
  const bool overHome = UiSystem::IsTopScreen<MainScreen>();
  const TransactionInfo opening(TransactionLocation::Store, Tracking::TransactionPlacement::iap,
                                Tracking::TransactionSubPlacement::shop_from_meta_add_coins);
  UiSystem::ShowScreen<ShopScreen>([&](ShopScreen& shop) { shop.Init(opening, false, !overHome); }, nullptr,
                                   overHome);
}

}  // namespace

CoinsPanel& CoinsPanel::AddTo(Node& parent) {
  const look::CounterParts counter = look::Counter(parent, "Coins", "icons/coin");
  counter.plus.Named("AddCoins").Add<OpenStoreButton>();
  auto& arrival = ui_tween::Sequence(ui_tween::Bump(counter.icon, 1.2f, 0.12f));
  Node& root = counter.root;
  CoinsPanel& panel = root.Add<CoinsPanel>();
  panel._coinsText = counter.label;
  panel._coinsIconTransform = counter.icon;
  panel.coinArrivedAnimation = arrival;
  panel._plusButton = counter.plus;
  panel._notificationsBadge = look::Badge(counter.plus, "!").Hidden();
  return panel;
}

void CoinsPanel::OnCreated() {
  _currentCoins.SetValue(WalletCoins());
  Own(_currentCoins.Subscribe(
      [this](int coins) { _coinsText->SetText(StringExtensions::GetAmountDecimal(coins)); }));
  Own(UiSystem::OnScreenActivated().Subscribe([this](Ref<UiPackage::UiScreen> screen) {
    // A jump would take away the coins that somebody is waiting for.
    const bool mayJump = _autoUpdateOnScreenFocus && flyingCoins.empty();
    if (mayJump && GetNode().IsWithin(screen->GetNode())) SetActualStateImmediately();
  }));
}

void CoinsPanel::SetActualStateImmediately() {
  // The exchange empties the list first, so a landing that is still reported for one of these
  // icons finds nothing to erase and adds nothing.
  for (const auto& coin : std::exchange(flyingCoins, {})) {
    if (coin) coin->GetNode().Destroy();
  }
  // Dropped without being run: after a jump, nobody who waited for the landing is called.
  _onCoinsLanded = nullptr;
  if (!Orvalis::ServiceLocator::IsReady()) return;
  CoinTransactions::Instance().ClearTransactions();
  _currentCoins.SetValue(WalletCoins());
}

bool CoinsPanel::IsOnTop() const {
  const Ref<UiPackage::UiScreen> top = UiSystem::GetTopScreen();
  return top && GetNode().IsWithin(top->GetNode());
}

void CoinsPanel::RefreshPendingTransactions(Action onFinished) {
  if (!IsOnTop()) return CallIfSet(onFinished);
  int gains = 0;
  for (const auto& transaction : CoinTransactions::Instance().PendingTransactions()) {
    gains += std::max(transaction.coinsAmount, 0);
  }
  CoinTransactions::Instance().ClearTransactions();
  // Spendings show at once. Counting back from the wallet also takes in the changes that were not recorded.
  int onTheirWay = 0;
  // Icons from an earlier call add their amounts when they land, so these coins must stay out of
  // the number shown now.
  for (const auto& coin : flyingCoins) onTheirWay += coin ? coin->Amount : 0;
  // The cap keeps the starting number from going below zero. With 150 in the wallet, nothing in
  // flight and records of +80 and -30, gains are 80, the counter starts at 70, and the icons bring
  // it to 150.
  gains = std::min(gains, WalletCoins() - onTheirWay);
  _currentCoins.SetValue(WalletCoins() - onTheirWay - gains);
  if (gains <= 0) return CallIfSet(onFinished);
  SpawnEarnedCoins(gains, display::Size() / 2.f, std::move(onFinished));
}

void CoinsPanel::SpawnEarnedCoins(int count, Vec2 screenStartPos, Action onCoinsAnimationFinished) {
  if (count <= 0) return;
  SoundsSystem::Play("coin_appear");
  // A second batch can start while the first is in flight. Both callbacks then wait for the last
  // icon of either batch, and the earlier one runs first.
  _onCoinsLanded = [earlier = _onCoinsLanded, onCoinsAnimationFinished] {
    CallIfSet(earlier);
    CallIfSet(onCoinsAnimationFinished);
  };
  // The icons are children of the counter's icon, so the start is converted to its space and the
  // target is its origin.
  const Vec2 start = UiRect::Of(*_coinsIconTransform).ScreenToLocal(screenStartPos).value_or(Vec2(0));
  // Rounded up past the quotient, so there are never more than maxFlyingCoins icons. For 25 coins
  // the share is 3, which gives eight icons of 3 and one of 1.
  const int share = count / maxFlyingCoins + 1;
  for (int i = 0; count > 0; ++i) {
    const Ref<FlyingToTargetUIElement> coin = CreateFlyingCoin();
    coin->Amount = std::min(share, count);
    count -= coin->Amount;
    flyingCoins.push_back(coin);
    const Vec3 from(start + rng::Cosmetic().InsideUnitCircle() * _coinsSpawnPositionOffset, 0);
    coin->FlyToTarget([this, coin] { OnCoinLanded(coin); }, from, Vec3(0), _flyTime, _coinsDelay * float(i),
                      0);
  }
}

FlyingToTargetUIElement& CoinsPanel::CreateFlyingCoin() {
  return look::Icon(*_coinsIconTransform, "icons/coin", 100).Add<FlyingToTargetUIElement>();
}

void CoinsPanel::OnCoinLanded(Ref<FlyingToTargetUIElement> coin) {
  if (std::erase(flyingCoins, coin) == 0) return;
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  SoundsSystem::Play("coin_add");
  coinArrivedAnimation->SetEndState();
  _currentCoins.SetValue(_currentCoins.Value() + coin->Amount);
  if (!flyingCoins.empty()) return;
  // Compared only now, since the number is bound to lag while icons fly. A mismatch is logged, and
  // the callbacks still run.
  if (_currentCoins.Value() != WalletCoins()) logging::Error("COINS MISMATCH!");
  CallIfSet(std::exchange(_onCoinsLanded, nullptr));
}

void OpenStoreButton::OnStarted() { Own(GetNode().Get<PushButton>()->Clicked.Subscribe(OpenStore)); }
