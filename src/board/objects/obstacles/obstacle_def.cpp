/*
 * Names an obstacle by how it turns, picks its speed and lists its fields for the archive.
 */
#include "board/objects/obstacles/obstacle_def.h"

#include "engine/data/archive.h"

std::string ObstacleDef::GetName() const {
  switch (_obstacleType) {
    case ObstacleType::ConstantRotation: return "ConstantRotator";
    case ObstacleType::PhysicsBased: return "PhysicsBased";
    case ObstacleType::TurnBased: return "TurnBasedRotator";
  }
  return "";
}

// A turn-based definition without its parameters, which IsOK rejects, gives 0 here instead of
// reading an empty optional.
float ObstacleDef::RotationSpeed() const {
  if (IsTurnBased()) return _turnBasedRotationParams ? _turnBasedRotationParams->_rotationSpeed : 0;
  return _rotationSpeed;
}

// The strings are keys in stored data, so renaming a member must leave its string alone.
void ObstacleDef::Fields(Archive& archive) {
  archive("_edgeAmount", _edgeAmount);
  archive("_edgeType", _edgeType);
  archive("_rigidLength", _rigidLength);
  archive("_flexibleLength", _flexibleLength);
  archive("_obstacleType", _obstacleType);
  archive("_colorType", _colorType);
  archive("_rotationSpeed", _rotationSpeed);
  archive("_turnBasedRotationParams", _turnBasedRotationParams);
}
