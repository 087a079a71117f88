#pragma once

#include <string>
#include <vector>

#include "core/config/config_model.h"

namespace Halvex::Data::Remote::Config::Model {

// A feature, and the player level from which it is active.
struct RCM_FeatureAvailability : IConfigModel {
  std::string featureName;
  int levelCap = 0;

  void Fields(Archive& archive) override;
};

// The features that are enabled.
struct RCM_FeaturesSettings : IConfigModel {
  std::vector<const RCM_FeatureAvailability*> enabledFeatures;

  void Fields(Archive& archive) override;
};

// The time scale while the speed-up feature is enabled.
struct RCM_SpeedUp : IConfigModel {
  float speedValue = 0;

  void Fields(Archive& archive) override;
};

}  // namespace Halvex::Data::Remote::Config::Model
