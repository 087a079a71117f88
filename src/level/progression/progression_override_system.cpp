/*
 * Lets the level tweaks sheet override a level's moves and its difficulty label. Both overrides
 * look a row up by the name of the level's file and leave the level as it was if there is none.
 * The free functions below answer for the player's level numbers, taking the name and the default
 * label from the level list.
 */
#include "level/progression/progression_override_system.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "level/file/level_definition.h"
#include "level/progression/levels_progression_data.h"
#include "level/sheets/level_records.h"

using DifficultyLevelLabeling::LevelLabelingType;

namespace {

// Null for a level that has none.
const rcm::RCM_LevelTweaks* FindTweaks(const std::string& levelName) {
  // Level names are empty beyond the list, and such a name has no row to look for.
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
  // None stands for no opinion, whether the row is absent or holds that value, so the list's own
  // label remains.
  const auto tweaked =
      tweaks ? static_cast<LevelLabelingType>(tweaks->levelLabeling) : LevelLabelingType::None;
  return tweaked == LevelLabelingType::None ? levelType : tweaked;
}

LevelLabelingType LevelLabelingOf(int level) {
  const LevelsProgressionData* list =
      Orvalis::ServiceLocator::GetService<GameSettings>()->GetLevelsProgressionData();
  if (!list) return LevelLabelingType::Normal;
  // Beyond the list the name is empty and the label Normal, so the result is Normal.
  return Orvalis::ServiceLocator::GetService<ProgressionOverrideSystem>()->GetLevelLabelingType(
      list->GetLevelNameByNumber(level), list->LoadLevelLabelingTypeByNumber(level));
}

int PlayerLevelNumber(bool previousLevel) {
  PlayerProgressionData& progression = PlayerData::Current().GetPlayerProgressionData();
  return (previousLevel ? progression.PreviousLevelInfo() : progression.PlayLevelInfo()).level;
}
