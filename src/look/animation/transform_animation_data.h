#pragma once

#include <variant>

#include "engine/animation/curve.h"
#include "look/animation/key_frame_animation.h"

class Archive;

// What all flights have. The curves run over the flight's time, 0 to 1; `DestinationZ` over the way covered.
struct ProjectileAnimationData {
  float TimeToReachDestination = 0.5f;
  Curve MovementCurve = Ease::InOutQuad;
  Curve RotationCurve = Ease::Linear;  // Towards no rotation.
  Curve ScaleCurve = Curve::Constant(1);
  Curve DestinationZ = Curve::Constant(0);

  void Fields(Archive& archive);
};

// An arc that sags by an amount between the two values.
struct BezierTransformAnimationData {
  ProjectileAnimationData Projectile;
  Vec2 BezierDownRandomRangeValues{1, 2};

  void Fields(Archive& archive);
};

// A straight flight that turns about y by the key frames' degrees.
struct KeyframeTransformAnimationData {
  ProjectileAnimationData Projectile;
  KeyFrameAnimation YRotation;

  void Fields(Archive& archive);
};

using ITransformAnimationData = std::variant<BezierTransformAnimationData, KeyframeTransformAnimationData>;

// How objects scatter from one point onto an arc. Angles are degrees from +x towards +y.
struct ExplosionTransformAnimationData {
  ITransformAnimationData MovementAnimationData;
  float InitialAngle = 0;
  float AngleArc = 360;
  float ExplosionRadius = 1.5f;
};
