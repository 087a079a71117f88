/*
 * Supplies the player's level, coins and lives to texts while the component is active, reading
 * PlayerData afresh at each request.
 */
#include "core/localization/global_localization_variable_setter.h"

#include "core/player/player_data.h"
#include "engine/ui/localization.h"

std::string GlobalLocalizationVariableSetter::GetParameterValue(std::string_view name) const {
  // The map's transparent comparator finds a string_view without building a string.
  const auto link = _parameters.find(name);
  return link == _parameters.end() ? "" : GetValueForVariable(link->second);
}

std::string GlobalLocalizationVariableSetter::GetValueForVariable(VariableId variable) {
  PlayerData& profile = PlayerData::Current();
  switch (variable) {
    case VariableId::ProgressionLevel:
      return std::to_string(profile.GetPlayerProgressionData().CurrentLevel());
    case VariableId::Coins: return std::to_string(profile.GetCoinsData().Coins());
    case VariableId::Lives: return std::to_string(profile.LivesData().Lives());
    case VariableId::PlayLevel:
      return std::to_string(profile.GetPlayerProgressionData().PlayLevelInfo().level);
  }
  // Reached only by a number outside the enum.
  return "";
}

// Other parameters are left alone, so that "{0}" survives until its text is formatted.
void GlobalLocalizationVariableSetter::OnActivated() {
  OwnWhileActive(
      localization::AddParameterSource([this](std::string_view name) -> std::optional<std::string> {
        // GetParameterValue gives an empty text for an unlinked name, which would pass for a
        // value; nullopt says that this source has none.
        if (!_parameters.contains(name)) return std::nullopt;
        return GetParameterValue(name);
      }));
}
