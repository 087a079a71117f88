#pragma once

#include <memory>

#include "debug/debug_panel.h"
#include "engine/base/object.h"

class Feature;

namespace SRDebugerPanel {

// A feature's page of the debug panel. Every such page can switch its feature.
class SRDebugFeature : public DebugPage {
 public:
  explicit SRDebugFeature(Feature& feature);

  void ToggleFeature();

 private:
  Ref<Feature> _feature;
};

}  // namespace SRDebugerPanel

// What the debug tools can do to a feature. A feature with more to offer derives its own.
class FeatureDebug {
 public:
  explicit FeatureDebug(Feature& feature);
  virtual ~FeatureDebug() = default;

  virtual std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel();

  // Whatever the player's level. This gives the feature a new companion.
  void DebugEnable();
  void DebugDisable();
  void ResetData();

 protected:
  Feature& GetFeature() const { return *_feature; }

 private:
  Ref<Feature> _feature;
};
