#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/render/sprite.h"

class Archive;

namespace CityBuilder::Data {
enum class EBuildingType { Unselectable = 0, Basic = 1, Park = 2, Special = 3, Premium = 4 };

std::string ToString(EBuildingType type);
// From its name or its number; Unselectable for any other text.
EBuildingType GetBuildingType(std::string_view text);
}  // namespace CityBuilder::Data

// One entry of the building catalogue. It lasts as long as the engine, so it is passed around by pointer.
class BuildingDefinition {
 public:
  int ID() const { return _id; }
  // An offer avoids two buildings of one group.
  int Group() const { return _group; }
  CityBuilder::Data::EBuildingType Type() const { return _type; }
  bool IsSpecialBuilding() const;
  const std::string& BuildingKeyName() const { return _buildingKeyName; }
  // The footprint in cells, along x and z.
  Vec3Int Size() const { return _size; }
  float ArrowHeight() const { return _arrowHeight; }
  Vec3 ArrowOffset() const { return {0, _arrowHeight, 0}; }
  // The key of the model's template.
  const std::string& BuildingAsset() const { return _buildingAsset; }
  // A square picture of the model, taken the first time that it is asked for, unless the catalogue names
  // one.
  Sprite SpriteAsset() const;
  // The picture as a prize of the season's track: unless the catalogue names one, the model on a medal.
  Sprite SpriteSeasonPassAsset() const;
  bool HouseCharacter() const { return _houseCharacter; }

  void Fields(Archive& archive);

 private:
  int _id = 0;
  int _group = 0;
  CityBuilder::Data::EBuildingType _type{};
  std::string _buildingKeyName;
  Vec3Int _size{1, 0, 1};
  float _arrowHeight = 2;
  std::string _spriteAssetKey;  // Art keys; empty for a picture of the model.
  std::string _spriteSeasonPassAssetKey;
  std::string _buildingAsset;
  bool _houseCharacter = true;
  mutable Sprite _spriteAsset;
  mutable Sprite _spriteSeasonPassAsset;
};
