/*
 * Ties the fields of the wall definitions to their names for the archive, and copies one
 * definition onto another. Derived types call their base's version first or last, so each handles
 * just its own fields. Where a type has both Fields and UpdateFromDef, a new field needs a line in
 * each. Destructible sections also put their health override in order whenever they are copied.
 */
#include "board/objects/walls/board_wall_defs.h"

#include "engine/data/archive.h"

void BoardWallDef::Fields(Archive& archive) {
  archive("_size", _size);
  archive("_rotation", _rotation);
  archive("_id", _id);
}

void GenericBoardWallSectionDef::Fields(Archive& archive) {
  archive("_length", _length);
  archive("_followRotation", _followRotation);
  archive("_invertCurve", _invertCurve);
}

// Overwrites just these two fields; anything else in this object stays as it was.
void GenericBoardWallBuilderDef::UpdateFromDef(const GenericBoardWallBuilderDef& other) {
  _rotation = other._rotation;
  _memberIDs = other._memberIDs;
}

void GenericBoardWallBuilderDef::Fields(Archive& archive) {
  archive("_rotation", _rotation);
  archive("_memberIDs", _memberIDs);
}

void BoardWallSectionDef::Fields(Archive& archive) {
  GenericBoardWallSectionDef::Fields(archive);
  archive("_type", _type);
}

void BoardWallBuilderDef::UpdateFromDef(const BoardWallBuilderDef& other) {
  _sections = other._sections;
  GenericBoardWallBuilderDef::UpdateFromDef(other);
}

void BoardWallBuilderDef::Fields(Archive& archive) {
  GenericBoardWallBuilderDef::Fields(archive);
  archive("_sections", _sections);
}

// An override counts only with a health above 0: an override with 3 stays, while an override with
// 0, or no override with 5, becomes no override with health 1. _overridedHealth reads the new
// _override, so _override must stay declared before it in the class.
DestructibleBoardWallSectionDef::DestructibleBoardWallSectionDef(const DestructibleBoardWallSectionDef& other)
    : GenericBoardWallSectionDef(other),
      _type(other._type),
      _override(other._override && other._overridedHealth > 0),
      _overridedHealth(_override ? other._overridedHealth : 1),
      _straightRotationType(other._straightRotationType) {}

DestructibleBoardWallSectionDef& DestructibleBoardWallSectionDef::operator=(
    const DestructibleBoardWallSectionDef& other) {
  if (this != &other) {
    // Goes through the copy constructor so that assignment applies the same health rule.
    DestructibleBoardWallSectionDef copy(other);
    GenericBoardWallSectionDef::operator=(copy);
    _type = copy._type;
    _override = copy._override;
    _overridedHealth = copy._overridedHealth;
    _straightRotationType = copy._straightRotationType;
  }
  return *this;
}

bool DestructibleBoardWallSectionDef::IsWallCurve() const {
  const int type = static_cast<int>(_type);
  // Both ends count, so 0 and 7 are no curves. The test relies on the enum's numbers: reordering
  // its entries changes which walls are curves.
  return type >= 1 && type <= 6;
}

void DestructibleBoardWallSectionDef::Fields(Archive& archive) {
  GenericBoardWallSectionDef::Fields(archive);
  archive("_type", _type);
  // The override and its health pass through as they are: the health rule applies on copying, not
  // here.
  archive("_override", _override);
  archive("_overridedHealth", _overridedHealth);
  archive("_straightRotationType", _straightRotationType);
}

void DestructibleBoardWallDef::UpdateFromDef(const DestructibleBoardWallDef& other) {
  _type = other._type;
  _health = other._health;
  _revertVisuals = other._revertVisuals;
  _forceVisualComplementFirstWall = other._forceVisualComplementFirstWall;
  _sections = other._sections;
  GenericBoardWallBuilderDef::UpdateFromDef(other);
}

void DestructibleBoardWallDef::Fields(Archive& archive) {
  GenericBoardWallBuilderDef::Fields(archive);
  archive("_type", _type);
  archive("_health", _health);
  archive("_revertVisuals", _revertVisuals);
  archive("_forceVisualComplementFirstWall", _forceVisualComplementFirstWall);
  archive("_sections", _sections);
}

void ShrinkingWallDef::UpdateFromDef(const ShrinkingWallDef& other) {
  DestructibleBoardWallDef::UpdateFromDef(other);
  _ballsToEat = other._ballsToEat;
  _length = other._length;
  _mirror = other._mirror;
}

void ShrinkingWallDef::Fields(Archive& archive) {
  DestructibleBoardWallDef::Fields(archive);
  archive("_ballsToEat", _ballsToEat);
  archive("_length", _length);
  archive("_mirror", _mirror);
}

std::shared_ptr<EditorTemplateDef> BricksTemplateDefinition::Clone() const {
  auto copy = std::make_shared<BricksTemplateDefinition>();
  // The piece definition is built anew with -1 rather than plainly copied. The ids below go over
  // unchanged, so the clone lists the same ones as its source.
  copy->_pieceDef = PieceDefinition(-1, _pieceDef);
  copy->_pieceIds = _pieceIds;
  return copy;
}

void BricksTemplateDefinition::Fields(Archive& archive) {
  archive("_pieceDef", _pieceDef);
  archive("_pieceIds", _pieceIds);
}
