#include "level/progression/progression_override_system.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "level/file/level_definition.h"
#include "level/sheets/level_records.h"

using DifficultyLevelLabeling::LevelLabelingType;

namespace {

// Null for a level that has none.
const rcm::RCM_LevelTweaks* FindTweaks(const std::string& levelName) {
  if (levelName.empty()) return nullptr;
  return Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<rcm::RCM_LevelTweaks>(
      levelName);
}

}  // namespace

void ProgressionOverrideSystem::CheckOverrides(LevelDefinition& definition) const {
  if (const auto* tweaks = FindTweaks(definition.Name()))
    definition.GetLevelData().OverrideMoves(tweaks->moves);
}

LevelLabelingType ProgressionOverrideSystem::GetLevelLabelingType(const std::string& levelName,
                                                                  LevelLabelingType levelType) const {
  const auto* tweaks = FindTweaks(levelName);
  const auto tweaked =
      tweaks ? static_cast<LevelLabelingType>(tweaks->levelLabeling) : LevelLabelingType::None;
  return tweaked == LevelLabelingType::None ? levelType : tweaked;
}
