#pragma once

#include "engine/scene/component.h"

// Holds an angle in degrees that a template sets or a clip drives, for code to apply as it sees fit.
class RotationHelper : public Component {
 public:
  float RotationAngle() const { return _rotationAngle; }
  void SetRotationAngle(float angle) { _rotationAngle = angle; }

 private:
  float _rotationAngle = 0;
};
