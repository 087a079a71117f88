#pragma once

#include <memory>
#include <optional>

#include "core/persistence/persistence_data_system.h"
#include "engine/assets/assets.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"

class DebugPage;
class FeatureDebug;

// A part of the game that the sheets switch on. It lives as long as the app, and each time it is enabled it
// gets its save record, its debug companion and its subscriptions afresh.
class Feature : public SharedAsset {
 public:
  // Whether it has something to offer the player just now.
  const Property<bool>& IsAvailable() const { return _available; }
  bool IsEnabled() const { return _isEnabled; }
  int LevelCap() const { return _levelCap; }
  // The framework does not enforce the cap: a feature asks this before it offers anything.
  bool IsRightLevel() const;
  bool DebugCreated() const { return _featureDebug != nullptr; }
  // Made at the first enabling, and made anew at each later one.
  FeatureDebug& Debug() const { return *_featureDebug; }

  // Null before the first enabling, and for a feature without a save file.
  template <class T = JsonComposedPersistentData>
  T* GetData() const {
    return _persistentDataHandler ? _persistentDataHandler->GetData<T>() : nullptr;
  }

  // The main screen runs these rewards one after another after a level-up.
  virtual bool CanGiveRewardWhenLevelUp() { return false; }
  virtual Task<> GiveRewardWhenLevelUp();
  virtual void OnAppQuit() {}
  virtual void OnAppFocusChanged(bool /*hasFocus*/) {}
  // Puts the save file back to its defaults. Only while the feature is disabled.
  virtual void ResetDataPrebuild();

  // The steps that FeaturesSystem takes.
  void CreateDataAndDebug();
  void DoEnable(int levelCap);
  void DoDisable();
  // Replaces the page that an earlier enabling added.
  void AddDebugPanel();

 protected:
  // The record is loaded by now, but the system does not yet count the feature as enabled.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual std::shared_ptr<JsonComposedPersistentData> CreateData() { return nullptr; }
  virtual std::shared_ptr<FeatureDebug> CreateDebug();

  // Ended on disabling.
  SubscriptionGroup Disposables;
  Property<bool> _available;

 private:
  void RenewDataHandler();

  std::optional<PersistentDataHandler> _persistentDataHandler;
  std::shared_ptr<FeatureDebug> _featureDebug;
  std::weak_ptr<DebugPage> _debugPage;
  bool _isEnabled = false;
  int _levelCap = 0;
};
