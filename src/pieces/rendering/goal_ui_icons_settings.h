#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "pieces/model/piece_definition.h"

class Archive;

// The picture that stands for a piece in the goals.
struct IconByType {
  PieceDefinition definition;
  Sprite icon;

  std::string ItemName() const { return definition.GetName(); }
  void Fields(Archive& archive);
};

// A tuning asset: the goal icons of one skin.
struct GoalUIIconsSettings {
  std::vector<IconByType> iconSettings;
  // For the pieces without an entry, by the name of their top layer's kind.
  std::map<std::string, Sprite> iconsByLayer;
  Vec2 spriteSize{200, 200};

  // A definition that neither table knows gets an entry without a picture, so the list shows what art is
  // missing.
  Sprite GetSpriteByPieceDefinition(const PieceDefinition& definition);
  // By the top layer, and by the number if one is given; null if there is no such entry.
  Sprite GetSpriteByPieceLayerType(PieceLayerTypes layerType, std::optional<PieceValue> value = {}) const;
  void Add(IconByType entry) { iconSettings.push_back(std::move(entry)); }
  void Fields(Archive& archive);
};
