#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/services/system.h"
#include "live/feature.h"

namespace Halvex::Data::Remote::Config::Model {
struct RCM_FeaturesSettings;
}

// Holds the features, and enables those that the sheets name and then the default ones.
class FeaturesSystem : public AssetSystem,
                       public Orvalis::IAppFocusListener,
                       public Orvalis::IAppQuitListener,
                       public Orvalis::IDisposableService {
 public:
  using Features = std::vector<Ref<Feature>>;

  // Lists a feature that is enabled if the sheets name it.
  template <std::derived_from<Feature> T>
  void AddFeature(const std::string& assetName) {
    _features.push_back(LoadFeature<T>(assetName));
    _foundByType.clear();
  }
  // Lists one that is always enabled.
  template <std::derived_from<Feature> T>
  void AddDefaultFeature(const std::string& assetName) {
    _defaultFeatures.push_back(LoadFeature<T>(assetName));
    _foundByType.clear();
  }

  // These find a feature whether it is enabled or not, the default ones first; null if none is listed.
  Ref<Feature> GetFeature(std::string_view featureName) const;
  template <class T>
  Ref<T> GetFeature() const {
    Ref<Feature>& found = _foundByType[std::type_index(typeid(T))];
    if (!found) {
      const Ref<T> byDefault = FirstOf<T>(_defaultFeatures);
      found = byDefault ? byDefault : FirstOf<T>(_features);
    }
    return found.template As<T>();
  }
  template <class T>
  bool IsFeatureEnabled() const {
    return bool(FirstOf<T>(_enabledFeatures));
  }
  // Whether the sheets name it, whatever its level cap.
  bool IsFeatureConfigToBeEnabled(std::string_view featureName) const;
  // In the order they were enabled.
  const Features& EnabledFeatures() const { return _enabledFeatures; }

  void EnableFeatures();
  void EnableFeature(Feature& feature, int levelCap);
  void DisableFeature(Feature& feature);
  void DisableAllFeatures();
  // Resets the save files of the configurable features. Only while none is enabled.
  void ResetData();

  void OnAllSystemsReady() override { EnableFeatures(); }
  void OnReloadingGame() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnAppQuit() override;
  void Dispose() override { DisableAllFeatures(); }

 private:
  template <class T>
  static Ref<Feature> LoadFeature(const std::string& assetName) {
    if (!assets::Exists(assetName)) assets::Register<T>(assetName);
    return assets::Load<T>(assetName);
  }
  template <class T>
  static Ref<T> FirstOf(const Features& features) {
    for (const Ref<Feature>& feature : features) {
      if (const Ref<T> found = feature.As<T>()) return found;
    }
    return nullptr;
  }
  bool IsListedAsEnabled(Feature& feature) const;
  void InitializeFeature(Feature& feature, int levelCap);

  Features _features;
  Features _defaultFeatures;
  Features _enabledFeatures;
  // What GetFeature found for a type, since a board asks for some of them for each of its pieces.
  mutable std::unordered_map<std::type_index, Ref<Feature>> _foundByType;
  const Halvex::Data::Remote::Config::Model::RCM_FeaturesSettings* _featuresConfig = nullptr;
};
