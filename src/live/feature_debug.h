#pragma once

#include <memory>
#include <string>

#include "core/debug/debug_options.h"
#include "engine/base/object.h"

class Feature;
class FeatureDebug;

namespace SRDebugerPanel {

// A feature's page of the debug panel, filed under its category. Every such page but a few can switch its
// feature with its Enabled value; any edit of that value switches it.
class SRDebugFeature : public DebugPage {
 public:
  explicit SRDebugFeature(Feature& feature);

  void Describe(DebugOptions& options) override;
  void SetEnable();
  bool IsFeaturePage() const override { return true; }

 protected:
  // The feature's own class name, unless a page has a category of its own.
  virtual std::string Category() const;
  virtual bool HasEnabledOption() const { return true; }
  // What the page offers besides its Enabled value.
  virtual void DescribeFeature(DebugOptions& options) { (void)options; }
  Feature& GetFeature() const { return *_feature; }
  // The feature's companion of now: a page outlives the companion that made it.
  template <class D>
  D& Companion() const {
    return dynamic_cast<D&>(CurrentDebug());
  }

 private:
  FeatureDebug& CurrentDebug() const;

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
