#pragma once

#include "core/tuning/tuning.h"
#include "engine/animation/curve.h"

// The launcher's pace, from assets/tuning/Shooter.json. Times are seconds.
struct ShooterTuning {
  static const ShooterTuning& Get() { return tuning::Get<ShooterTuning>("Shooter"); }

  float _animationDelayAfterShoot = 0;
  // A new piece's flight to its place in the queue.
  float _setPositionTime = 0.5f;
  Curve _setPositionCurve;
  // The next piece's move into the current place.
  float _mainBallSetPositionTime = 0.2f;
  Curve _mainBallSetPositionCurve;
  float _largestQueuedPiece = 1;  // A diameter.

  void Fields(Archive& archive) {
    archive("_animationDelayAfterShoot", _animationDelayAfterShoot);
    archive("_setPositionTime", _setPositionTime);
    archive("_setPositionCurve", _setPositionCurve);
    archive("_mainBallSetPositionTime", _mainBallSetPositionTime);
    archive("_mainBallSetPositionCurve", _mainBallSetPositionCurve);
    archive("_largestQueuedPiece", _largestQueuedPiece);
  }
};
