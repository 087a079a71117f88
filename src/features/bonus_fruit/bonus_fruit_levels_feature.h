#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "live/feature.h"
#include "live/feature_debug.h"
#include "live/screen_factory_system.h"

class BuildingDefinition;
class LevelDefinition;
class LevelWonScreen;
namespace CityBuilder {
class CityController;
}
namespace Halvex::Data::Remote::Config::Model {
struct RCM_BonusFruitLevels;
}

namespace BonusFruitLevels {

class BonusFruitLevelsFeature;

// When the last bonus level was started and refreshed, and which one comes next.
class BonusFruitLevelsData : public JsonComposedPersistentData {
 public:
  static constexpr char kKey[] = "bonus_fruit_levels_data";

  BonusFruitLevelsData() : JsonComposedPersistentData(kKey) {}

  int64_t LastUseDate() const { return _lastUseDate; }
  int64_t LastRefreshTimerDate() const { return _lastRefreshTimerDate; }
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  // A won level's coins that the town has not paid yet.
  bool IsRewardPending() const { return _rewardPending; }
  void SetLastUseDate(int64_t seconds) { Store(_lastUseDate, seconds); }
  void SetLastRefreshTimerDate(int64_t seconds) { Store(_lastRefreshTimerDate, seconds); }
  void SetCurrentLevelIndex(int index) { Store(_currentLevelIndex, index); }
  void SetRewardPending(bool pending) { Store(_rewardPending, pending); }

  void StartCooldown();
  // Ends the wait at once; the next refresh waits its own time from now.
  void ResetCooldown();
  // Wraps to the first level after the last.
  void SetNextLevel(int totalLevels);

  void Fields(Archive& archive) override;
  void Loaded() override;

 private:
  void InternalReset() override;

  int64_t _lastUseDate = 0;  // 0: never, or refreshed since.
  int64_t _lastRefreshTimerDate = 0;
  int _currentLevelIndex = 0;
  bool _rewardPending = false;  // Kept, so that a game closed before the town still pays.
};

// What a designer sets: the bonus levels in the order they are played, and the building that offers them.
struct BonusFruitLevelsAsset {
  std::vector<std::string> _fruitLevels;
  int _fruitBuildingDefinition = 0;

  static const BonusFruitLevelsAsset& Get();
  void Fields(Archive& archive);
};

// The feature's page of the debug panel: the fruit building, a chosen level, the waits.
class SRDebugBonusFruitLevels : public SRDebugerPanel::SRDebugFeature {
 public:
  explicit SRDebugBonusFruitLevels(BonusFruitLevelsFeature& feature);

  void SpawnBuilding();
  void PlayLevel();
  void ReadyToBeOpened();

  int Level = 0;

 protected:
  std::string Category() const override { return "Bonus Levels奖励关卡"; }
  bool HasEnabledOption() const override { return false; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  BonusFruitLevelsFeature& Fruit() const;

  Ref<CityBuilder::CityController> _cityController;
  Subscription _citySubscription;
};

class BonusFruitsFeatureDebug : public FeatureDebug {
 public:
  using FeatureDebug::FeatureDebug;

  BonusFruitLevelsData& Data() const;
  void ResetCooldown();
  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
};

// Now and then offers, from a building in the city, a level that is played with fruit in place of numbers
// and pays coins when won.
class BonusFruitLevelsFeature : public Feature {
 public:
  static constexpr char kWinScreenCreatorId[] = "BonusLevelWinScreen";
  static constexpr int kWinScreenPriority = 100;
  static constexpr int kDebugCooldown = 60;
  static constexpr int kDebugRefreshCooldown = 300;
  // The level text that the reward's transaction carries.
  static constexpr char kRewardLevel[] = "bonus_level";

  // The listed feature, enabled or not; null without a features service.
  static Ref<BonusFruitLevelsFeature> Current();
  // ReSkinEnabled of that feature: what pieces, board, HUD, level loading and tracking ask.
  static bool IsReSkinOn();

  BonusFruitLevelsData& Data() const { return *GetData<BonusFruitLevelsData>(); }
  const Halvex::Data::Remote::Config::Model::RCM_BonusFruitLevels* Settings() const { return _settings; }
  // Listed in the building catalogue whether or not the feature is enabled.
  const BuildingDefinition* FruitBuildingDefinition() const;
  int LevelCount() const;
  int CurrentBonusLevelIndex() const { return _currentBonusLevelIndex; }

  // Whether the level being loaded or played is a bonus level.
  bool ReSkinEnabled() const { return IsEnabled() && _reskinEnabled; }
  int64_t Cooldown() const;
  int64_t RefreshCooldown() const;
  bool IsBonusLevelReady() const;
  // Seconds left until the next bonus level.
  int64_t CurrentCooldown() const;
  bool CanCooldownBeRefreshed() const;
  int Reward() const;

  // Null when the file cannot be read.
  std::shared_ptr<LevelDefinition> GetCurrentBonusLevel() const;
  void SetBonusLevelIndex(int index);
  void SetBonusLevelsActive(bool active);
  // Marks the won bonus level's coins as due and saves it at once (the debug page's way).
  void AddBonusLevelRewards();
  bool HasPendingReward() const { return _addReward; }
  void StartCooldown();
  void ResetCooldown();

  bool IsDebugModeOn = false;

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  // The won bonus level's coins are due, for the town to pay.
  void MarkRewardDue();
  static int64_t Now();
  static void SaveNow();
  Ref<LevelWonScreen> BonusLevelWinScreen(const ScreenFactorySystem::Goals& goals, int levelNumber,
                                          int starsCount, Action closeCallback);
  void ForgetDatesAfterAnyWait();
  void OnGameplayStateChanged(int state);
  void OnCityLoaded(CityBuilder::CityController& controller);

  const Halvex::Data::Remote::Config::Model::RCM_BonusFruitLevels* _settings = nullptr;
  Ref<ScreenFactorySystem> _screenFactorySystem;
  bool _reskinEnabled = false;
  int _currentBonusLevelIndex = 0;
  bool _addReward = false;  // From the won screen to the next city, and saved.
};

}  // namespace BonusFruitLevels
