#pragma once

#include <optional>
#include <string>

#include "board/objects/editor_template.h"
#include "board/objects/obstacles/turn_based_rotator.h"

// A rotating obstacle as data. Level files store the enumerations' numbers.
struct ObstacleDef : EditorTemplateDef {
  enum class EdgeAmountType { One = 0, Two = 1, TwoL = 2, Three = 3, Four = 4 };
  enum class EdgeType { Rigid = 0, Flexible = 1 };
  enum class ObstacleType { ConstantRotation = 0, PhysicsBased = 1, TurnBased = 2 };
  enum class ColorType { Random = 0, Blue = 1, Green = 2, Orange = 3, Pink = 4, Purple = 5 };

  std::string GetName() const;
  bool IsTurnBased() const { return _obstacleType == ObstacleType::TurnBased; }
  bool IsConstantRotator() const { return _obstacleType == ObstacleType::ConstantRotation; }
  // Degrees a second: of a turn for a turn-based obstacle, else of the steady rotation.
  float RotationSpeed() const;
  // Segments of a flexible arm, else the scale of a rigid one.
  float GetLength() const {
    return IsEdgeTypeFlexible() ? static_cast<float>(_flexibleLength) : _rigidLength;
  }
  bool IsEdgeTypeFlexible() const { return _edgeType == EdgeType::Flexible; }
  bool IsOK() const override { return !IsTurnBased() || _turnBasedRotationParams; }
  void Fields(Archive& archive) override;

  EdgeAmountType _edgeAmount = EdgeAmountType::One;
  EdgeType _edgeType = EdgeType::Rigid;
  float _rigidLength = 1;
  int _flexibleLength = 4;  // In segments.
  ObstacleType _obstacleType = ObstacleType::ConstantRotation;
  ColorType _colorType = ColorType::Random;
  float _rotationSpeed = 0;  // Of a constant rotation, in degrees a second.
  std::optional<TurnBasedRotationParams> _turnBasedRotationParams;
};
