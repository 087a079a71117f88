/*
 * Finds goal pictures for challenges: fixed ones from the asset's own fields, the others by
 * matching a sprite's key or by building an enumerator's name from the layer type.
 */
#include "features/challenges/challenge_icons_settings.h"

#include "core/rewards/reward_type.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "pieces/rendering/goal_ui_icons_settings.h"

void ChallengeIconsSettings::Fields(Archive& archive) {
  archive("_beatLevelsIcon", _beatLevelsIcon);
  archive("_activatePowerupsMultiple", _activatePowerupsMultiple);
  archive("_collectBallsMultiple", _collectBallsMultiple);
  archive("_destroyBlockersMultiple", _destroyBlockersMultiple);
}

const GoalUIIconsSettings& ChallengeIconsSettings::PiecesIconSettings() {
  return tuning::Get<GoalUIIconsSettings>("GoalUIIconsSettings");
}

Sprite ChallengeIconsSettings::GetDestroyBlockersMultiple(std::string_view iconName) const {
  if (iconName.empty()) return {};
  for (const Sprite& sprite : _destroyBlockersMultiple) {
    // Only the part after the last slash is compared: "icons/blockers/Ice" matches "Ice". A key
    // without a slash is compared whole.
    const std::string& key = sprite.Key();
    const size_t slash = key.rfind('/');
    if (std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1) == iconName) return sprite;
  }
  return {};
}

Sprite ChallengeIconsSettings::GetPowerupSprite(PieceLayerTypes layerType) {
  // The enumerator's name is the prefix plus the layer type's name, so renaming either enumerator
  // loses the icon.
  const auto type = ParseEnumeratorName("PreLevelBooster" + ToString(layerType));
  if (!type) return {};
  return GameData::Get().GetIconRewardsData().GetIconByType(*type);
}
