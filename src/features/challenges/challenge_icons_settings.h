#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "pieces/model/piece_layer_types.h"

class Archive;
struct GoalUIIconsSettings;

// A tuning asset: the pictures of the challenges' goals.
struct ChallengeIconsSettings {
  Sprite _beatLevelsIcon;
  Sprite _activatePowerupsMultiple;
  Sprite _collectBallsMultiple;
  std::vector<Sprite> _destroyBlockersMultiple;

  // The level goals' table, for the icons of single pieces and layers.
  static const GoalUIIconsSettings& PiecesIconSettings();
  // The first of the list whose key ends in that name; null for none.
  Sprite GetDestroyBlockersMultiple(std::string_view iconName) const;
  // The icon of the pre-level booster of that kind; null for a kind that has none.
  static Sprite GetPowerupSprite(PieceLayerTypes layerType);

  void Fields(Archive& archive);
};
