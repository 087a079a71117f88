#pragma once

#include "live/feature.h"
#include "live/feature_debug.h"

// Has the city offer three buildings in place of one, with the chances and rewards that its sheet gives.
class BuildingSelectionFeature : public Feature {
 public:
  // For the debug tools: the next offer holds a premium building.
  void SetNextPremium(bool next);

 private:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;
};

// What the debug tools can do to the offer of three buildings.
class BuildingSelectionFeatureDebug : public FeatureDebug {
 public:
  explicit BuildingSelectionFeatureDebug(BuildingSelectionFeature& feature)
      : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;
  void SetNextBuildingPremium() { _feature->SetNextPremium(true); }

 private:
  Ref<BuildingSelectionFeature> _feature;
};

namespace SRDebugerPanel {
class SRDebugBuildingSelectionFeature : public SRDebugFeature {
 public:
  using SRDebugFeature::SRDebugFeature;

 protected:
  std::string Category() const override { return "Building Selection"; }
  bool HasEnabledOption() const override { return false; }
  void DescribeFeature(DebugOptions& options) override {
    options.Button("SetNextBuildingPremium",
                   [this] { Companion<BuildingSelectionFeatureDebug>().SetNextBuildingPremium(); });
  }
};
}  // namespace SRDebugerPanel
