/*
 * Runs the bonus levels from offer to payment. The saved data holds the dates of the last use and
 * refresh, the place in the level list and a flag for coins still owed. Turning the bonus mode on
 * registers a won screen for it, a win marks the coins as due, the end of gameplay moves the list
 * on and turns the mode off, and the next loaded city pays. Enable has to restore the owed flag
 * before a city loads, because payment depends on it.
 */
#include "features/bonus_fruit/bonus_fruit_levels_feature.h"

#include <algorithm>

#include "city/controller/city_controller.h"
#include "city/sheets/city_records.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/config/remote_settings_system.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "core/utils/game_time.h"
#include "economy/rewards/rewards_system.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "features/bonus_fruit/bonus_fruit_screens.h"
#include "level/controller/gameplay_state.h"
#include "level/file/level_definition.h"
#include "level/level_messages.h"
#include "live/features_system.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace BonusFruitLevels {

namespace {

int64_t GameNow() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

void BonusFruitLevelsData::StartCooldown() { SetLastUseDate(GameNow()); }

void BonusFruitLevelsData::ResetCooldown() {
  SetLastRefreshTimerDate(GameNow());
  // A last use of 0 makes IsBonusLevelReady compare the whole timestamp with the cooldown, so any
  // wait shorter than that counts as over.
  SetLastUseDate(0);
}

void BonusFruitLevelsData::SetNextLevel(int totalLevels) {
  // With 3 levels, index 1 goes to 2 and 2 goes back to 0. An index of 7, left from a longer list,
  // also goes to 0, as does any index when the list is empty.
  SetCurrentLevelIndex(_currentLevelIndex >= totalLevels - 1 ? 0 : _currentLevelIndex + 1);
}

void BonusFruitLevelsData::Fields(Archive& archive) {
  // These names are the keys of the saved values: renaming one cuts the field off from what
  // earlier saves hold.
  archive("_lastUseDate", _lastUseDate);
  archive("_lastRefreshTimerDate", _lastRefreshTimerDate);
  archive("_currentLevelIndex", _currentLevelIndex);
  archive("_rewardPending", _rewardPending);
}

void BonusFruitLevelsData::Loaded() {
  JsonComposedPersistentData::Loaded();
  // Negative values are lifted to 0, which stands for "never" in the dates and for the first level
  // in the index. An index that is too large passes here and is wrapped later by
  // SetBonusLevelIndex or SetNextLevel.
  _lastUseDate = std::max<int64_t>(_lastUseDate, 0);
  _lastRefreshTimerDate = std::max<int64_t>(_lastRefreshTimerDate, 0);
  _currentLevelIndex = std::max(_currentLevelIndex, 0);
}

void BonusFruitLevelsData::InternalReset() {
  JsonComposedPersistentData::InternalReset();
  _lastUseDate = 0;
  _lastRefreshTimerDate = 0;
  _currentLevelIndex = 0;
  _rewardPending = false;
}

const BonusFruitLevelsAsset& BonusFruitLevelsAsset::Get() {
  return tuning::Get<BonusFruitLevelsAsset>("BonusFruitLevelsFeature");
}

void BonusFruitLevelsAsset::Fields(Archive& archive) {
  archive("_fruitLevels", _fruitLevels);
  archive("_fruitBuildingDefinition", _fruitBuildingDefinition);
}

// The page learns of the city only through OnLoaded, so SpawnBuilding does nothing until that has
// fired. _cityController is declared before _citySubscription, so it exists before the callback
// can run and outlives the subscription.
SRDebugBonusFruitLevels::SRDebugBonusFruitLevels(BonusFruitLevelsFeature& feature)
    : SRDebugFeature(feature),
      _citySubscription(CityBuilder::CityController::OnLoaded().Subscribe(
          [this](CityBuilder::CityController& controller) { _cityController = controller; })) {}

BonusFruitLevelsFeature& SRDebugBonusFruitLevels::Fruit() const {
  return static_cast<BonusFruitLevelsFeature&>(GetFeature());
}

void SRDebugBonusFruitLevels::DescribeFeature(DebugOptions& options) {
  options.Whole(
      "Level", [this] { return Level; }, [this](int64_t level) { Level = static_cast<int>(level); });
  options.Truth(
      "IsDebugEnabled", [this] { return Fruit().IsDebugModeOn; },
      [this](bool on) { Fruit().IsDebugModeOn = on; });
  options.Button("SpawnBuilding产生建筑", [this] { SpawnBuilding(); });
  options.Button("PlayLevel玩第几关", [this] { PlayLevel(); });
  options.Button("ReadyToBeOpened准备打开", [this] { ReadyToBeOpened(); });
}

void SRDebugBonusFruitLevels::SpawnBuilding() {
  const BuildingDefinition* building = Fruit().FruitBuildingDefinition();
  if (_cityController && building) _cityController->BuildDebug(*building);
}

// Changes the live index but not the saved one. With 1 saved and level 4 played from here, the end
// of that level moves the saved index to 2 and the list goes on from there, not from 5.
void SRDebugBonusFruitLevels::PlayLevel() {
  if (!Fruit().IsEnabled() || Fruit().LevelCount() == 0) return;
  Fruit().SetBonusLevelIndex(Level);
  const std::shared_ptr<LevelDefinition> level = Fruit().GetCurrentBonusLevel();
  if (!level || UiSystem::GetStackedUiScreen<BonusLevelPopup>()) return;
  UiSystem::ShowScreen<BonusLevelPopup>([&](BonusLevelPopup& popup) { popup.Init(level); });
}

void SRDebugBonusFruitLevels::ReadyToBeOpened() {
  if (Fruit().IsEnabled()) Fruit().ResetCooldown();
}

BonusFruitLevelsData& BonusFruitsFeatureDebug::Data() const {
  return *GetFeature().GetData<BonusFruitLevelsData>();
}

void BonusFruitsFeatureDebug::ResetCooldown() { Data().ResetCooldown(); }

std::shared_ptr<SRDebugerPanel::SRDebugFeature> BonusFruitsFeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugBonusFruitLevels>(static_cast<BonusFruitLevelsFeature&>(GetFeature()));
}

Ref<BonusFruitLevelsFeature> BonusFruitLevelsFeature::Current() {
  const auto features = ServiceLocator::TryGetService<FeaturesSystem>();
  return features ? features->GetFeature<BonusFruitLevelsFeature>() : nullptr;
}

bool BonusFruitLevelsFeature::IsReSkinOn() {
  const Ref<BonusFruitLevelsFeature> feature = Current();
  return feature && feature->ReSkinEnabled();
}

int64_t BonusFruitLevelsFeature::Now() { return GameNow(); }

std::shared_ptr<JsonComposedPersistentData> BonusFruitLevelsFeature::CreateData() {
  return std::make_shared<BonusFruitLevelsData>();
}

std::shared_ptr<FeatureDebug> BonusFruitLevelsFeature::CreateDebug() {
  return std::make_shared<BonusFruitsFeatureDebug>(*this);
}

const BuildingDefinition* BonusFruitLevelsFeature::FruitBuildingDefinition() const {
  return CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuilding(
      BonusFruitLevelsAsset::Get()._fruitBuildingDefinition);
}

int BonusFruitLevelsFeature::LevelCount() const {
  return static_cast<int>(BonusFruitLevelsAsset::Get()._fruitLevels.size());
}

// Only the start of a wait is saved, never its end, so a new setting or the debug switch also
// applies to a wait already running. The debug value comes first and works without remote
// settings; with neither, the wait is 0.
int64_t BonusFruitLevelsFeature::Cooldown() const {
  if (IsDebugModeOn) return kDebugCooldown;
  return _settings ? _settings->cooldown : 0;
}

int64_t BonusFruitLevelsFeature::RefreshCooldown() const {
  if (IsDebugModeOn) return kDebugRefreshCooldown;
  return _settings ? _settings->refreshCooldown : 0;
}

// The comparison is strict. With a last use at 1000 and a cooldown of 60, CurrentCooldown gives 0
// at 1060 but the level is ready only at 1061.
bool BonusFruitLevelsFeature::IsBonusLevelReady() const { return Now() - Data().LastUseDate() > Cooldown(); }

// Goes negative once the wait is over, so callers that show it have to limit it.
int64_t BonusFruitLevelsFeature::CurrentCooldown() const { return Data().LastUseDate() + Cooldown() - Now(); }

// A refresh date of 0 lets the very first wait be refreshed without a wait of its own.
bool BonusFruitLevelsFeature::CanCooldownBeRefreshed() const {
  return Now() - Data().LastRefreshTimerDate() > RefreshCooldown();
}

int BonusFruitLevelsFeature::Reward() const { return _settings ? _settings->reward : 0; }

std::shared_ptr<LevelDefinition> BonusFruitLevelsFeature::GetCurrentBonusLevel() const {
  const std::vector<std::string>& levels = BonusFruitLevelsAsset::Get()._fruitLevels;
  if (levels.empty()) return nullptr;
  // The modulo relies on the index not being negative: against the unsigned size a negative one
  // would turn into a huge number. SetBonusLevelIndex keeps it at 0 or above.
  return LevelDefinition::Deserialize(levels[_currentBonusLevelIndex % levels.size()]);
}

void BonusFruitLevelsFeature::SetBonusLevelIndex(int index) {
  const int count = LevelCount();
  // In C++ the remainder keeps the sign of the index, hence the added count. With 5 levels, 7
  // gives 2, while -1 gives -1, then 4.
  _currentBonusLevelIndex = count > 0 ? ((index % count) + count) % count : 0;
}

void BonusFruitLevelsFeature::SetBonusLevelsActive(bool active) {
  // Set ahead of the test below, so the mode changes even when there is no screen factory to
  // register with.
  _reskinEnabled = active;
  if (!_screenFactorySystem) return;
  using Creator = ScreenFactorySystem::LevelWonScreenCreator;
  if (!active) return _screenFactorySystem->RemoveDelegate<Creator>(kWinScreenCreatorId);
  // Registering again replaces the creator of the same id.
  _screenFactorySystem->RemoveDelegate<Creator>(kWinScreenCreatorId);
  // The creator holds a Ref and tests it on each call, giving back an empty screen when the
  // feature is gone. Its id must match the one used for removal, or ordinary levels would keep
  // getting the bonus won screen.
  _screenFactorySystem->AddDelegate<Creator>(
      [feature = Ref<BonusFruitLevelsFeature>(*this)](const ScreenFactorySystem::Goals& goals,
                                                      int levelNumber, int starsCount, Action closeCallback) {
        return feature
                   ? feature->BonusLevelWinScreen(goals, levelNumber, starsCount, std::move(closeCallback))
                   : Ref<LevelWonScreen>();
      },
      kWinScreenCreatorId, kWinScreenPriority);
}

Ref<LevelWonScreen> BonusFruitLevelsFeature::BonusLevelWinScreen(const ScreenFactorySystem::Goals& goals,
                                                                 int levelNumber, int starsCount,
                                                                 Action closeCallback) {
  broker::Publish(GlobalGameMessages::GameplayMessages::FruitLevelFinishedMessage{});
  // The lambda borrows the goals and the callback by reference, so it relies on ShowScreen running
  // it before this method returns.
  return UiSystem::ShowScreen<ClearScoreBonusFruitLevelWonScreen>(
      [&](ClearScoreBonusFruitLevelWonScreen& screen) {
        screen.Init(goals, levelNumber, starsCount, std::move(closeCallback));
      });
}

void BonusFruitLevelsFeature::AddBonusLevelRewards() {
  MarkRewardDue();
  SaveNow();
}

// The live flag is what OnCityLoaded tests; the saved one carries the debt over a restart through
// Enable. Both have to change together. They are flags and not counts, so marking twice before a
// city loads still pays once.
void BonusFruitLevelsFeature::MarkRewardDue() {
  _addReward = true;
  Data().SetRewardPending(true);
}

// As a won level's pay is: a game closed on the won screen, or just after the town paid, neither loses the
// coins nor pays them twice.
void BonusFruitLevelsFeature::SaveNow() {
  if (const auto persistence = ServiceLocator::TryGetService<PersistenceDataSystem>())
    persistence->SaveToFiles();
}

void BonusFruitLevelsFeature::StartCooldown() { Data().StartCooldown(); }

void BonusFruitLevelsFeature::ResetCooldown() { Data().ResetCooldown(); }

// The settings come first because the date check below asks Cooldown and RefreshCooldown, which
// read them. The subscriptions come last, so their handlers find the index and the owed flag
// already restored.
void BonusFruitLevelsFeature::Enable() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()
                  ->GetConfigModel<Halvex::Data::Remote::Config::Model::RCM_BonusFruitLevels>();
  _screenFactorySystem = ServiceLocator::GetService<ScreenFactorySystem>();
  ForgetDatesAfterAnyWait();
  SetBonusLevelIndex(Data().CurrentLevelIndex());
  _addReward = Data().IsRewardPending();
  Disposables.Add(GameplayStateVariable::Get().State.SubscribeToChanges(
      [this](GameplayState state) { OnGameplayStateChanged(static_cast<int>(state)); }));
  // Due from the win, with which it is saved, for the town to pay.
  Disposables.Add(
      broker::Subscribe<GlobalGameMessages::GameplayMessages::LevelWonMessage>([this](const auto& won) {
        // Both tests are needed: the message tells what kind of level was won, ReSkinEnabled that
        // the feature is enabled and its bonus mode still on.
        if (won.isBonusLevel && ReSkinEnabled()) MarkRewardDue();
      }));
  Disposables.Add(CityBuilder::CityController::OnLoaded().Subscribe(
      [this](CityBuilder::CityController& controller) { OnCityLoaded(controller); }));
}

// A date further ahead than a whole wait, from a clock set back or an edited file, would hold the next level
// back for longer than any wait: it counts as now. One nearer is kept, as the clock may be off by that much
// until the server's time is known.
void BonusFruitLevelsFeature::ForgetDatesAfterAnyWait() {
  const int64_t now = Now();
  // With a cooldown of 60 at time 1000, a saved 1100 is 100 ahead and becomes 1000. A saved 1030
  // stays, and the wait then lasts 90 seconds.
  if (Data().LastUseDate() - now > Cooldown()) Data().SetLastUseDate(now);
  if (Data().LastRefreshTimerDate() - now > RefreshCooldown()) Data().SetLastRefreshTimerDate(now);
}

// The saved data is left as it is, so coins still owed are picked up by the next Enable.
void BonusFruitLevelsFeature::Disable() { _reskinEnabled = false; }

// Every bonus level that ends, won, lost or left, moves the list on.
void BonusFruitLevelsFeature::OnGameplayStateChanged(int state) {
  if (static_cast<GameplayState>(state) != GameplayState::None) return;
  // Has to come before the mode is turned off below, since the flag is what tells a bonus level
  // from an ordinary one. After ordinary levels the list stays where it is.
  if (_reskinEnabled && LevelCount() > 0) {
    Data().SetNextLevel(LevelCount());
    SetBonusLevelIndex(Data().CurrentLevelIndex());
  }
  SetBonusLevelsActive(false);
}

void BonusFruitLevelsFeature::OnCityLoaded(CityBuilder::CityController& /*controller*/) {
  // The exchange clears the live flag as it is read, so a second city load finds nothing to pay.
  if (!std::exchange(_addReward, false)) return;
  // The group opens before the owed flag is cleared and is closed after the coins are added. Keep
  // both changes inside it: apart, a game closed between them could lose the coins or pay them
  // again.
  std::optional<SaveGroup> claim(PersistenceDataSystem::SaveTogether());
  Data().SetRewardPending(false);
  TransactionInfo origin(TransactionLocation::BonusLevels, Tracking::TransactionPlacement::level_end,
                         Tracking::TransactionSubPlacement::from_level);
  origin.level = kRewardLevel;
  // The amount is read now and not at the win, so it follows the settings in force when the city
  // loads, and is 0 without settings.
  ServiceLocator::GetService<RewardsSystem>()->AddRewards({RewardDefinition(ERewardType::Coins, Reward())},
                                                          origin);
  claim.reset();
}

}  // namespace BonusFruitLevels
