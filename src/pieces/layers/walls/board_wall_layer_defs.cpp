/*
 * Holds what is stored of one wall segment, and clamps, copies, serialises and compares it. The
 * sticky and the shrinking wall inherit all of it, so a change here reaches all three kinds.
 * Copying accepts any of the three, while comparing asks for the very same class.
 */
#include "pieces/layers/walls/board_wall_layer_defs.h"

#include <algorithm>

#include "engine/data/archive.h"

void PieceLayerDestructibleBoardWallDef::SetHealth(int health) { _health = std::max(0, health); }

void PieceLayerDestructibleBoardWallDef::UpdateFromDef(const PieceLayerDef& otherLayerDef) {
  const auto* other = dynamic_cast<const PieceLayerDestructibleBoardWallDef*>(&otherLayerDef);
  if (!other) return;
  _type = other->_type;
  _index = other->_index;
  _health = other->_health;
  _revertVisuals = other->_revertVisuals;
  _invertCurve = other->_invertCurve;
  _straightWallWithRotation = other->_straightWallWithRotation;
}

void PieceLayerDestructibleBoardWallDef::Fields(Archive& archive) {
  archive("_type", _type);
  archive("_index", _index);
  archive("_health", _health);
  archive("_revertVisuals", _revertVisuals);
  archive("_invertCurve", _invertCurve);
  archive("_straightWallWithRotation", _straightWallWithRotation);
}

// The exact class must match, so a sticky wall never equals a plain one with the same values. The
// static_cast below relies on that test having passed.
bool PieceLayerDestructibleBoardWallDef::Equals(const PieceLayerDef& other) const {
  if (typeid(other) != typeid(*this)) return false;
  const auto& wall = static_cast<const PieceLayerDestructibleBoardWallDef&>(other);
  return _type == wall._type && _index == wall._index && _health == wall._health &&
         _revertVisuals == wall._revertVisuals && _invertCurve == wall._invertCurve;
}

size_t PieceLayerDestructibleBoardWallDef::GetHashCode() const {
  return static_cast<size_t>(_index ^ _health ^ static_cast<int>(_type) ^ _straightWallWithRotation);
}
