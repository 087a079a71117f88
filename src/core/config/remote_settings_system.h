#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_model.h"
#include "core/config/remote_config_model.h"
#include "core/services/system.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

namespace Halvex::Data::Remote::Config::Model {
struct RCM_Product;
}

// What the debug pages ask of the remote settings.
class RemoteSystemDebug {
 public:
  explicit RemoteSystemDebug(const rcm::RemoteConfigModel& configModel) : _configModel(configModel) {}

  // The first cohort that has this suffix; empty if none has.
  std::string GetAbTestIdBySuffix(std::string_view suffix) const;
  // Only the A/B manager can move a player: this looks the cohort up, and never calls back.
  void SetAbTest(std::string_view suffix, const std::function<void(bool)>& callback) const;

 private:
  const rcm::RemoteConfigModel& _configModel;
};

// The service through which the game reads the configuration sheets:
//   const auto* ads = remoteSettings->GetConfigModel<rcm::RCM_AdsSettings>();
// Sheets that cannot be loaded end the program with a line that names the file.
class RemoteSettingsSystem : public AssetSystem {
 public:
  static constexpr std::string_view RCMDefaultId = "default";

  void Init(std::function<void()> onSystemInit) override;
  void OnReloadingGame() override;

  // The record under the id plus the A/B suffix, else under the id alone, else null.
  template <class T>
  const T* GetConfigModel(std::string_view id = RCMDefaultId) const {
    return static_cast<const T*>(Find(_configModel.GetConfigModel<T>(), id));
  }
  // In the sheet's order. A template only so that core need not know the economy's record.
  template <class Product = rcm::RCM_Product>
  std::vector<const Product*> GetAllProducts() const {
    return _configModel.GetAll<Product>();
  }

  const std::string& CurrentSuffix() const { return _currentAbTestSuffix; }
  // Raised when the records have been read, and on every reload: time to ask for them again.
  Event<>& OnRemoteSettingsUpdated() { return _onRemoteSettingsUpdated; }
  const RemoteSystemDebug& DEBUG() const { return _debug; }

 private:
  const rcm::IConfigModel* Find(const rcm::ConfigTable* table, std::string_view id) const;
  void OnConfigModelInit(const std::function<void()>& onSystemInit);
  Task<> CopySheetsToCache();
  std::string GetAbTestSuffixFromAbTest() const;
  void RefreshAbTest();

  Event<> _onRemoteSettingsUpdated;
  rcm::RemoteConfigModel _configModel;
  std::string _currentAbTestSuffix;
  RemoteSystemDebug _debug{_configModel};
  Subscription _abTestFinished;
};
