/*
 * Keeps the piggy bank's state in step with the profile's numbers, the remote settings and the
 * game clock. Enable loads the settings and the product, builds the UI controller and subscribes
 * to the messages that drive the rest. A win pays star by star through AddCoins or AddCoinsLost,
 * and both end in UpdateState, which picks the state and publishes whether the pig can be broken.
 * A purchase takes two steps: OnProductGranted empties the pig and starts the wait, then
 * OnPurchasePurchased reports it and refreshes the state.
 */
#include "features/piggy_bank/piggy_bank_feature.h"

#include <algorithm>

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "core/utils/string_extensions.h"
#include "economy/products/promotions_system.h"
#include "economy/purchases/purchase_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/async/broker.h"
#include "features/piggy_bank/piggy_bank_level_won_screen.h"
#include "features/piggy_bank/piggy_bank_ui_controller.h"
#include "level/level_messages.h"
#include "online/ab/ab_test_utils.h"
#include "online/tracking/game_tracking_system.h"

using Orvalis::ServiceLocator;
using PigState = PiggyBankFeature::PiggyBankState;
using Labeling = DifficultyLevelLabeling::LevelLabelingType;

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

PiggyBankFeature::PiggyBankFeature() = default;
PiggyBankFeature::~PiggyBankFeature() = default;

PiggyBankData& PiggyBankFeature::Data() const { return PlayerData::Current().GetPiggyBankData(); }

bool PiggyBankFeature::CanBeShown() const { return IsPiggyBankAvailable() && Data().CanBeShown(); }
int PiggyBankFeature::Coins() const { return Data().Coins(); }
std::string PiggyBankFeature::CoinsStr() const { return StringExtensions::GetAmountDecimal(Coins()); }
// Cap and floor both read 0 without a settings record. UpdateState tests the record itself, so
// such a pig comes out AlmostEmpty and not Full.
int PiggyBankFeature::CoinsCap() const { return _piggyBankSettings ? _piggyBankSettings->coinsPiggyCap : 0; }
int PiggyBankFeature::CoinsPiggyFloor() const {
  return _piggyBankSettings ? _piggyBankSettings->coinsPiggyFloor : 0;
}
bool PiggyBankFeature::ShowBadgeIfNeeded() const { return Data().ShowBadgeIfNeeded(); }

void PiggyBankFeature::Enable() {
  _piggyBankSettings =
      ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_PiggyBank>();
  _piggyProduct = nullptr;
  if (_piggyBankSettings) {
    _rvWaitNextSecs = _piggyBankSettings->rvWaitNextSecs;
    for (const ProductPtr& package : ServiceLocator::GetService<PromotionsSystem>()->GetAllInAppProducts()) {
      if (_piggyBankSettings->product && package->ProductId() == _piggyBankSettings->product->productId) {
        _piggyProduct = package;
        break;
      }
    }
  }
  _available.SetValue(Data().CanBeShown());
  // The controller is handed the product, so the lookup above comes first; UpdateState comes
  // after, as it may queue a presentation through the controller.
  _uiController = std::make_unique<PiggyBankUiController>(*this, Data(), _piggyProduct);
  UpdateState();
  Disposables.Add(
      broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelStartedMessage>([this](const auto&) {
        if (IsPiggyBankAvailable()) OnLevelStarted();
      }));
  Disposables.Add(broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelWonMessage>(
      [this](const auto& won) { OnLevelWon(won); }));
  Disposables.Add(ServiceLocator::GetService<Purchases::PurchaseSystem>()->ProductPurchased().Subscribe(
      [this](const ProductPtr& package) { OnProductGranted(package); }));
}

void PiggyBankFeature::Disable() {
  if (_uiController) _uiController->DeInit();
  _uiController.reset();
}

std::shared_ptr<FeatureDebug> PiggyBankFeature::CreateDebug() {
  return std::make_shared<PiggyBankFeatureDebug>(*this);
}

// The first check that fits decides. With a floor of 500 and a cap of 1000, a shown pig holding
// 499 is AlmostEmpty, 500 is Loaded and 1000 is Full. The state is stored, not computed on read,
// so a change to the coins or the wait shows only after this runs.
void PiggyBankFeature::UpdateState() {
  const auto settle = [this](PigState state, bool canBreak) {
    // The state is written before the property, so a listener to the property that reads State()
    // finds the new one.
    _state = state;
    _hasEnoughCoinsToBreak.SetValue(canBreak);
  };
  if (!IsPiggyBankAvailable()) return settle(PigState::NotAvailable, false);
  if (Now() < Data().TimeNextSecs()) return settle(PigState::WaitingNext, false);
  if (!Data().CanBeShown()) return settle(PigState::NotShown, false);
  if (_state == PigState::WaitingNext) {
    // The wait has just ended: the new pig is presented before it can fill.
    if (_uiController) {
      // Until the callback runs the state stays WaitingNext, and wins pay nothing. The callback
      // sets the state itself, since UpdateState would meet WaitingNext again and queue another
      // presentation.
      _uiController->AddPresentationToQueue([this] {
        _hasEnoughCoinsToBreak.SetValue(false);
        _state = PigState::AlmostEmpty;
      });
    }
    return;
  }
  // Without its record the pig has neither floor nor cap, and cannot be bought.
  if (!_piggyBankSettings || Coins() < _piggyBankSettings->coinsPiggyFloor)
    return settle(PigState::AlmostEmpty, false);
  if (Coins() >= _piggyBankSettings->coinsPiggyCap) {
    _state = PigState::Full;
    // The flag still has its earlier value here, so the badge is raised when a pig that could not
    // be broken turns full; a Loaded pig that fills up leaves the badge as it is.
    if (!_hasEnoughCoinsToBreak.Value()) Data().SetShowBadgeIfNeeded(true);
    _hasEnoughCoinsToBreak.SetValue(true);
    return;
  }
  settle(PigState::Loaded, true);
}

// Splits the coins at the cap. With 950 held and a cap of 1000, 80 more find room for 50, so 30
// count as lost and 50 go in. An exact fit loses 0.
void PiggyBankFeature::AddCoins(int coins) {
  const int cap = CoinsCap();
  if (Coins() + coins >= cap) {
    const int room = cap - Coins();
    AddCoinsLost(coins - room);
    coins = room;
  }
  Data().AddCoins(coins);
  UpdateState();
}

void PiggyBankFeature::AddCoinsLost(int coins) {
  Data().AddCoinsLost(coins);
  UpdateState();
}

// The index is zero-based and the result is for that one star, so callers sum. For a list of {10,
// 20, 30}, index 1 gives 20 and index 3 gives 0, as do an unlisted labeling and missing settings.
int PiggyBankFeature::CoinsEarnedInLevel(int starIndex, Labeling labeling) const {
  if (starIndex < 0 || !_piggyBankSettings) return 0;
  const std::vector<int>* coins = nullptr;
  switch (labeling) {
    case Labeling::Normal: coins = &_piggyBankSettings->coinsGivenByNormalLevel; break;
    case Labeling::Hard: coins = &_piggyBankSettings->coinsGivenByHardLevel; break;
    case Labeling::SuperHard: coins = &_piggyBankSettings->coinsGivenBySuperHardLevel; break;
    default: return 0;
  }
  return starIndex < std::ssize(*coins) ? (*coins)[starIndex] : 0;
}

// As the won screen's creators choose the pig's screen (PiggyBankUiController, the pets): a bonus level's
// screen is its own, and shows no pig.
void PiggyBankFeature::OnLevelWon(const GlobalGameMessages::GameplayMessages::LevelWonMessage& won) {
  // Dropped before the checks, so that after a win without a pig nothing can be paid on the
  // previous level's record.
  _wonLevelPay.reset();
  if (won.isBonusLevel || !CanBeShown() || IsWaitingNext()) return;
  _wonLevelPay = WonLevelPay{.levelNumber = won.levelNumber, .coinsBefore = Coins()};
  PayStarsOfWonLevel(won.stars);
}

// May be called again for the same level, as starsPaid remembers where it stopped: 2 stars at the
// win pay indexes 0 and 1, and a later call with 3 pays index 2 alone.
void PiggyBankFeature::PayStarsOfWonLevel(int stars) {
  if (!_wonLevelPay) return;
  const Labeling labeling = ABTestUtils::GetLevelLabeling(_wonLevelPay->levelNumber);
  // A pig a star.
  for (; _wonLevelPay->starsPaid < std::min(stars, LevelWonScreen::kMaxStars); ++_wonLevelPay->starsPaid) {
    const int coins = CoinsEarnedInLevel(_wonLevelPay->starsPaid, labeling);
    // The state is read anew for each star, because AddCoins updates it: once one star fills the
    // pig, the next star's coins are wholly lost.
    _state == PigState::Full ? AddCoinsLost(coins) : AddCoins(coins);
  }
}

int PiggyBankFeature::CoinsBeforeLevelPaid(int levelNumber) const {
  return _wonLevelPay && _wonLevelPay->levelNumber == levelNumber ? _wonLevelPay->coinsBefore : Coins();
}

void PiggyBankFeature::EnableFeature() {
  _available.SetValue(true);
  Data().SetCanBeShown(true);
}

// The coins have been granted by now, and the pig was emptied in the same step (OnProductGranted).
void PiggyBankFeature::OnPurchasePurchased(const ProductPtr& /*package*/) {
  if (!ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return;
  // The balance was saved at the grant, as the pig is empty by now; the exchange clears it, so it
  // is reported once.
  ServiceLocator::GetService<GameTrackingSystem>()->TrackPiggyBankPurchased(
      int(_uiController ? _uiController->LastScreenShown() : PiggyBankUiController::ELastScreenShown::None),
      PlayerData::Current().GetCoinsData().Coins(), std::exchange(_balanceAtPurchase, 0));
  if (_uiController) _uiController->TriggerBuyPiggyBankCallback();
  Data().OpenPiggyBank();
  UpdateState();
  if (_uiController) _uiController->UpdateEventsButton();
}

// Runs where the purchase grants the coins, before the profile is written, so that no kill can leave the
// coins granted and the pig still full.
void PiggyBankFeature::OnProductGranted(const ProductPtr& package) {
  if (!package || !_piggyProduct || package->PackageId() != _piggyProduct->PackageId()) return;
  if (!ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return;
  // Read before OpenPiggyBank empties the pig. This method does not refresh the state, so State()
  // still describes the bought pig until UpdateState next runs.
  _balanceAtPurchase = Coins() + Data().CoinsLost();
  Data().SetTimeNextSecs(Now() + _rvWaitNextSecs);
  Data().OpenPiggyBank();
}

void PiggyBankFeature::SetShowBadgeIfNeeded(bool value) { Data().SetShowBadgeIfNeeded(value); }

void PiggyBankFeature::ShowPresentationScreen(Action closeScreen) {
  if (_uiController) _uiController->ShowPresentationScreen(std::move(closeScreen));
  Data().OpenPresentation();
}

void PiggyBankFeature::InitWinScreen(PiggyBankLevelWonScreen& levelWonScreen) {
  if (_uiController) _uiController->SetLevelWonScreen(levelWonScreen);
  // Disable resets the controller while the screen may still be up, so the feature and its
  // controller are both checked at the tap.
  levelWonScreen.InitPiggyBank(*this, [feature = Ref<PiggyBankFeature>(this)] {
    if (feature && feature->UiController()) feature->UiController()->BuyPiggyBankOnGameplay();
  });
}

void PiggyBankFeature::OnLevelStarted() { Data().OnGamePlayed(); }

// Works on the profile directly, so nothing is counted as lost. With 200 held and a cap of 1000,
// asking for 5000 adds 800 and asking for 50 spends 150.
void PiggyBankFeatureDebug::SetCoins(int value) {
  const int coins = _piggy->Coins();
  if (value > coins) {
    _piggy->Data().AddCoins(std::min(value, _piggy->CoinsCap()) - coins);
  } else {
    _piggy->Data().SpendCoins(coins - value);
  }
  _piggy->UpdateState();
}

void PiggyBankFeatureDebug::PresentNextPiggyNow() { _piggy->Data().ResetWaitNextSecs(); }

void SRDebugerPanel::SRDebugFeaturePiggyBank::DescribeFeature(DebugOptions& options) {
  options.Whole(
      "PiggyCoins金币", [this] { return Debug().Data().Coins(); },
      [this](int64_t coins) { Debug().SetCoins(int(std::clamp<int64_t>(coins, 0, 1'000'000'000))); });
  // The end of a wait is stored when the purchase is granted, so a new length applies to the next
  // purchase and not to a wait under way.
  options.Whole(
      "WaitNextSecs", [this] { return Debug().RVWaitNextSecs(); },
      [this](int64_t seconds) { Debug().SetRVWaitNextSecs(std::max<int64_t>(seconds, 0)); });
  options.Button("PresentNextPiggyNow下一个存钱罐", [this] { Debug().PresentNextPiggyNow(); });
}
