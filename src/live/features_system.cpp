/*
 * Turns the remote settings and the two lists of features into running ones, and back again.
 * Enabling goes from EnableFeatures through InitializeFeature to EnableFeature, and DisableFeature
 * undoes it. Both ends consult _enabledFeatures, the one record of what is on, so enabling or
 * disabling twice does nothing. The debug pages come last, once the whole set is known.
 */
#include "live/features_system.h"

#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "live/live_records.h"

namespace {

constexpr int kDefaultFeatureLevelCap = -1;

Ref<Feature> FindByName(const FeaturesSystem::Features& features, std::string_view name) {
  for (const Ref<Feature>& feature : features) {
    if (feature->AssetName() == name) return feature;
  }
  return nullptr;
}

}  // namespace

Ref<Feature> FeaturesSystem::GetFeature(std::string_view featureName) const {
  const Ref<Feature> byDefault = FindByName(_defaultFeatures, featureName);
  return byDefault ? byDefault : FindByName(_features, featureName);
}

// Answers from the settings that EnableFeatures last fetched, so it is false before the first
// call. Null entries are skipped.
bool FeaturesSystem::IsFeatureConfigToBeEnabled(std::string_view featureName) const {
  return _featuresConfig && std::ranges::any_of(_featuresConfig->enabledFeatures, [&](const auto* entry) {
           return entry && entry->featureName == featureName;
         });
}

bool FeaturesSystem::IsListedAsEnabled(Feature& feature) const {
  return std::ranges::find(_enabledFeatures, Ref<Feature>(feature)) != _enabledFeatures.end();
}

void FeaturesSystem::EnableFeatures() {
  _featuresConfig = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()
                        ->GetConfigModel<rcm::RCM_FeaturesSettings>();
  if (_featuresConfig) {
    for (const rcm::RCM_FeatureAvailability* entry : _featuresConfig->enabledFeatures) {
      // Only the configurable list is searched. A name found in _defaultFeatures alone is passed
      // over here and gets the default cap below.
      const Ref<Feature> feature = entry ? FindByName(_features, entry->featureName) : nullptr;
      if (feature) InitializeFeature(*feature, entry->levelCap);
    }
  }
  for (const Ref<Feature>& feature : _defaultFeatures) InitializeFeature(*feature, kDefaultFeatureLevelCap);
  // Every feature that is on has its page, the default ones too, after the configured ones.
  for (const Features* list : {&_features, &_defaultFeatures}) {
    for (const Ref<Feature>& feature : *list) {
      if (IsListedAsEnabled(*feature)) feature->AddDebugPanel();
    }
  }
}

void FeaturesSystem::InitializeFeature(Feature& feature, int levelCap) {
  BreadcrumbsLogger::Log("[FeaturesSystem] ConfigWaitingRoom - Initializing feature " + feature.AssetName());
  EnableFeature(feature, levelCap);
}

// Data and debug companion come first, so that the feature has both when DoEnable runs. It is
// listed only afterwards, and whatever DoEnable made of the level cap: being listed does not prove
// that the player has reached the level.
void FeaturesSystem::EnableFeature(Feature& feature, int levelCap) {
  if (IsListedAsEnabled(feature)) return;
  feature.CreateDataAndDebug();
  feature.DoEnable(levelCap);
  _enabledFeatures.emplace_back(feature);
}

void FeaturesSystem::DisableFeature(Feature& feature) {
  if (!IsListedAsEnabled(feature)) return;
  feature.DoDisable();
  std::erase(_enabledFeatures, Ref<Feature>(feature));
}

// Takes the front afresh each time, since every DisableFeature shortens the list.
void FeaturesSystem::DisableAllFeatures() {
  while (!_enabledFeatures.empty()) DisableFeature(*_enabledFeatures.front());
}

void FeaturesSystem::ResetData() {
  for (const Ref<Feature>& feature : _features) feature->ResetDataPrebuild();
}

// Disabling must come first: EnableFeature ignores a listed feature, which would then keep its old
// data and level cap.
void FeaturesSystem::OnReloadingGame() {
  DisableAllFeatures();
  EnableFeatures();
}

// These two walk a copy, because a feature may disable itself.
void FeaturesSystem::OnAppFocusChanged(bool hasFocus) {
  for (const Ref<Feature>& feature : Features(_enabledFeatures)) feature->OnAppFocusChanged(hasFocus);
}

void FeaturesSystem::OnAppQuit() {
  for (const Ref<Feature>& feature : Features(_enabledFeatures)) feature->OnAppQuit();
}
