/*
 * Runs the balloon bunch from its arrival over the city to the payment of its chest. City and main
 * screen events both lead to one check, which spawns the bunch once everything it needs is there.
 * The last pop calls back to open the chest, and the bunch is then dismissed and its cooldown
 * started. _paidAtOpening links the steps that follow: it tells the claim and the coin multiplier
 * whether the rewards have already been granted.
 */
#include "features/balloon_reward/balloon_reward_feature.h"

#include "city/controller/city_controller.h"
#include "city/sheets/city_records.h"
#include "city/world/city.h"
#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data_system.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/main_screen/main_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/engine.h"
#include "features/balloon_reward/balloon_reward.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;
using UiPackage::UiSystem;

namespace {

TransactionInfo BalloonTransaction(TransactionPlacement placement) {
  return TransactionInfo(TransactionLocation::Balloon, placement, TransactionSubPlacement::from_meta);
}

// Dereferenced without a check, so the rewards system must be registered before a chest opens.
RewardsSystem& Rewards() { return *ServiceLocator::GetService<RewardsSystem>(); }

}  // namespace

std::shared_ptr<JsonComposedPersistentData> BalloonRewardFeature::CreateData() {
  return std::make_shared<BalloonRewardData>();
}

std::shared_ptr<FeatureDebug> BalloonRewardFeature::CreateDebug() {
  return std::make_shared<BalloonFeatureDebug>(*this);
}

void BalloonRewardFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_BalloonReward>();
  // Without a remote config the delay is 0, and the next bunch is due as soon as the last has
  // opened.
  Data().SetSettings(_settings ? _settings->spawnDelay : 0);
  Disposables.Add(CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); }));
  Disposables.Add(UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { OnMainScreenLoaded(screen); }));
}

void BalloonRewardFeature::Disable() {
  DestroyBalloon(0);
  _citySubscriptions.Clear();
  _controller = nullptr;
  _mainScreen = nullptr;
}

void BalloonRewardFeature::OnCityLoaded(CityBuilder::CityController& controller) {
  _controller = controller;
  // Drops the subscriptions to the previous city, so that a reload does not leave its modes
  // driving the visibility.
  _citySubscriptions.Clear();
  _citySubscriptions.Add(
      controller.ModeReactive().Subscribe([this](CityBuilder::CityController::CityMode mode) {
        _cityIdleState = mode == CityBuilder::CityController::CityMode::Idle;
        UpdateBalloonVisibility();
      }));
  _citySubscriptions.Add(controller.IsOnLevelUpReactive().Subscribe([this](bool levellingUp) {
    // The flag is inverted: true means that no level-up is running. The bunch shows only when this
    // and _cityIdleState are both true.
    _cityLevelUpState = !levellingUp;
    UpdateBalloonVisibility();
  }));
  UpdateBalloonState();
}

void BalloonRewardFeature::OnMainScreenLoaded(const Ref<UiPackage::UiScreen>& screen) {
  const Ref<MainScreen> home = screen.As<MainScreen>();
  // The event comes for other screens too; the cast lets only the main screen through.
  if (!home) return;
  _mainScreen = home;
  UpdateBalloonState();
}

// Tried only when the city loads and when a main screen turns up.
void BalloonRewardFeature::UpdateBalloonState() {
  // City and main screen may turn up in either order, so both handlers call this and the later one
  // spawns. The !_balloon test keeps a second bunch from joining one already in the sky.
  if (IsRightLevel() && _controller && _mainScreen && !_balloon && Data().CanSpawn()) SpawnBalloon();
}

void BalloonRewardFeature::UpdateBalloonVisibility() {
  if (_balloon) _balloon->UpdateBalloonVisibility(_cityIdleState && _cityLevelUpState);
}

void BalloonRewardFeature::SpawnBalloon() {
  if (!_controller) return;
  // Rewards still in the record belong to a bunch that was never claimed, and are kept. Drawing
  // again would change what that bunch holds.
  if (!Data().CurrentBalloon())
    Data().FillRewards(*ServiceLocator::GetService<PlayerDataSystem>(),
                       *ServiceLocator::GetService<RemoteSettingsSystem>());
  _balloon = Instantiate<BalloonReward>(BalloonReward::kTemplate, _controller->GetCity().GetNode());
  if (!_balloon) return;
  _balloon->Init(Data(), [this] { OpenRewardsPopup(); });
  // The city's mode and level-up events may have come before the bunch existed, so their current
  // state is applied here.
  UpdateBalloonVisibility();
}

void BalloonRewardFeature::SpawnNewBalloon() {
  Data().SetExplodedBalloons(0);
  // Draws anew even if the record still holds rewards, unlike SpawnBalloon, which then finds them
  // filled and leaves them.
  Data().FillRewards(*ServiceLocator::GetService<PlayerDataSystem>(),
                     *ServiceLocator::GetService<RemoteSettingsSystem>());
  SpawnBalloon();
}

void BalloonRewardFeature::OpenRewardsPopup() {
  if (_mainScreen) _mainScreen->HideAllButtons();
  // BalloonReward turned touches off at the last pop. Without this line the chest screen could not
  // be tapped.
  UiSystem::SetTouchesAvailability(true);
  _chestScreen = ChestUtils::OpenChest(
      ChestSettings::ChestType::Balloon, Data().Rewards(), [this] { GiveRewards(); },
      [this](int multiplier) { ModifyCoinsReward(multiplier); }, kBgAlpha);
  // Must be read before CollectBalloon raises the count. With 0 chests claimed the rewards are
  // granted right here; from 1 on they wait for GiveRewards, and the chest is set up to open by
  // video.
  _paidAtOpening = Data().CollectedBalloons() <= 0;
  if (_paidAtOpening) {
    const SaveGroup claim = PersistenceDataSystem::SaveTogether();
    Rewards().AddRewards(Data().Rewards(), BalloonTransaction(TransactionPlacement::balloons));
    Data().CollectBalloon();
  } else if (_chestScreen) {
    _chestScreen->SetupOpenByRV(RvType::BalloonChest, [this] { CloseChestScreen(); });
  }
  // Resets the popped count and starts the cooldown, but leaves the rewards in the record, since
  // the chest callbacks still need them.
  DestroyBalloon(kDestroyBalloonDelay);
}

void BalloonRewardFeature::GiveRewards() {
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  // Reads the flag and clears it in one step, so it holds back the payment of this claim only and
  // cannot carry over to the next bunch.
  if (!std::exchange(_paidAtOpening, false)) {
    Rewards().AddRewards(Data().Rewards(), BalloonTransaction(TransactionPlacement::balloons));
    Data().CollectBalloon();
  }
  if (_mainScreen) _mainScreen->ShowAllButtons();
  // Has to follow the grant, which reads the same list. Once it is empty, the next spawn draws new
  // rewards.
  Data().ResetRewards();
}

void BalloonRewardFeature::CloseChestScreen() {
  // This way out grants nothing and leaves the claimed count as it is.
  _paidAtOpening = false;
  if (_mainScreen) _mainScreen->ShowAllButtons();
  Data().ResetRewards();
}

// On the first bunch the base coins were granted as the chest opened, so the video adds what is missing to
// the multiple; on a later one the coins come now at their base, and again with everything at the claim.
void BalloonRewardFeature::ModifyCoinsReward(int multiplier) {
  const bool first = _paidAtOpening;
  std::vector<RewardDefinition> record = Data().Rewards();
  std::vector<RewardDefinition> shown;
  for (RewardDefinition& reward : record) {
    RewardDefinition modified = reward;
    if (reward.Type == ERewardType::Coins) {
      const int multiplied = reward.Amount * multiplier;
      // With 100 base coins and a multiplier of 3, the first bunch has already paid 100, so 200 is
      // added here while the screen shows 300. The reward is a reference into the copied list, so
      // SetRewards below stores the 200.
      if (first) reward.Amount = multiplied - reward.Amount;
      Rewards().AddReward(reward, BalloonTransaction(TransactionPlacement::balloons_rv));
      modified.Amount = multiplied;
    }
    shown.push_back(modified);
  }
  Data().SetRewards(record);
  if (_chestScreen) _chestScreen->ModifyRewards(std::move(shown));
}

void BalloonRewardFeature::DestroyBalloon(float delaySeconds) {
  if (_balloon) {
    if (delaySeconds > 0) {
      _balloon->GetNode().DestroyAfter(delaySeconds);
    } else {
      _balloon->GetNode().Destroy();
    }
  }
  // Cleared at once even when the node lives on for the delay, so later visibility changes no
  // longer reach the departing bunch.
  _balloon = nullptr;
  if (GetData<BalloonRewardData>()) Data().ResetBalloon();
}

// Only ends the cooldown; the bunch itself comes with the next city load or main screen
// activation.
void BalloonFeatureDebug::AdvanceColdDownTime() { _feature->Data().AdvanceColdDownTime(); }
void BalloonFeatureDebug::SpawnNewBalloon() { _feature->SpawnNewBalloon(); }
void BalloonFeatureDebug::OpenRewardsPopup() { _feature->OpenRewardsPopup(); }

std::shared_ptr<SRDebugerPanel::SRDebugFeature> BalloonFeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugBalloonRewardFeature>(GetFeature());
}

void SRDebugerPanel::SRDebugBalloonRewardFeature::DescribeFeature(DebugOptions& options) {
  options.Button("SpawnBalloon生成气球", [this] { Debug().SpawnNewBalloon(); });
  options.Button("AdvanceColdDownTime提前冷却时间", [this] { Debug().AdvanceColdDownTime(); });
  options.Button("Reset重置", [this] { Debug().ResetData(); });
}
