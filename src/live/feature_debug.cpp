/*
 * Gives each feature a debug page with a switch and its own options. The page and the FeatureDebug
 * companion both enable and disable through FeaturesSystem, so the feature goes through the
 * system's usual steps.
 */
#include "live/feature_debug.h"

#include "core/services/service_locator.h"
#include "live/features_system.h"

namespace {

FeaturesSystem& Features() { return *Orvalis::ServiceLocator::GetService<FeaturesSystem>(); }

}  // namespace

SRDebugerPanel::SRDebugFeature::SRDebugFeature(Feature& feature) : _feature(feature) {}

void SRDebugerPanel::SRDebugFeature::Describe(DebugOptions& options) {
  options.Category(Category());
  if (HasEnabledOption())
    options.Truth("Enabled", [this] { return _feature->IsEnabled(); }, [this](bool) { SetEnable(); });
  DescribeFeature(options);
}

// Asked of the feature each time, since every enabling replaces the companion.
FeatureDebug& SRDebugerPanel::SRDebugFeature::CurrentDebug() const { return _feature->Debug(); }

std::string SRDebugerPanel::SRDebugFeature::Category() const { return _feature->AssetName(); }

// Flips the present state; the value handed to the option is ignored.
void SRDebugerPanel::SRDebugFeature::SetEnable() {
  if (_feature->IsEnabled()) {
    Features().DisableFeature(*_feature);
  } else {
    // With a cap of 0, IsRightLevel holds from level 0 up.
    Features().EnableFeature(*_feature, 0);
  }
}

FeatureDebug::FeatureDebug(Feature& feature) : _feature(feature) {}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> FeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugFeature>(*_feature);
}

void FeatureDebug::DebugEnable() { Features().EnableFeature(*_feature, 0); }
void FeatureDebug::DebugDisable() { Features().DisableFeature(*_feature); }

void FeatureDebug::ResetData() {
  // A feature without a record has nothing to reset.
  if (JsonComposedPersistentData* data = _feature->GetData()) data->Reset();
}
