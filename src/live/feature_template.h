#pragma once

#include <memory>
#include <optional>

#include "core/services/service_locator.h"
#include "live/feature.h"
#include "live/feature_debug.h"
#include "online/tracking/game_tracking_system.h"

// A sample with every extension point filled: copy it to begin a new feature, and list that in
// app/services.cpp.

// What the feature saves.
class FeatureTemplateData : public JsonComposedPersistentData {
 public:
  FeatureTemplateData() : JsonComposedPersistentData("FeatureTemplate") {}

  void Fields(Archive& /*archive*/) override {}
};

// What it reports.
struct FeatureTemplateTracking {
  Ref<GameTrackingSystem> tracking = Orvalis::ServiceLocator::GetService<GameTrackingSystem>();
};

// Its page of the debug panel.
class SRFeatureTemplateDebug : public SRDebugerPanel::SRDebugFeature {
 public:
  using SRDebugFeature::SRDebugFeature;
};

// What that page can do.
class FeatureTemplateDebug : public FeatureDebug {
 public:
  using FeatureDebug::FeatureDebug;

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override {
    return std::make_shared<SRFeatureTemplateDebug>(GetFeature());
  }
};

// The feature itself.
class FeatureTemplateFeature : public Feature {
 protected:
  void Enable() override { _tracking.emplace(); }
  void Disable() override {}
  std::shared_ptr<JsonComposedPersistentData> CreateData() override {
    return std::make_shared<FeatureTemplateData>();
  }
  std::shared_ptr<FeatureDebug> CreateDebug() override {
    return std::make_shared<FeatureTemplateDebug>(*this);
  }

 private:
  std::optional<FeatureTemplateTracking> _tracking;
};
