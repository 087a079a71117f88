#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/base/object.h"
#include "look/animation/transform_animation_data.h"

class Node;

// Spreads destinations evenly over the part of an arc that lies within some limits.
class ExplosionDestinationHelper {
 public:
  ExplosionDestinationHelper(Vec3 origin, const ExplosionTransformAnimationData& data, Rect limits);

  // One for each of the positions that the elements start from.
  std::vector<Vec3> GetDestinations(const std::vector<Vec3>& positions) const;

 private:
  void UpdateArcAndInitialAngleToValidOnes();
  Vec3 GetDestinationForAngle(Vec3 position, float angle) const;
  bool IsValid(Vec3 point) const { return ClampToLimits(point) == point; }
  Vec3 ClampToLimits(Vec3 point) const;

  Vec3 _origin;
  float _radius;
  float _initialAngle;
  float _arc;
  Rect _limits;
};

// Scatters nodes from one point, within the playable bounds. It need not outlive `OnStarted`.
class ExplosionTransformAnimation {
 public:
  ExplosionTransformAnimation(Vec3 origin, ExplosionTransformAnimationData data);

  // Moves the node to the origin.
  void AddElementToAnimate(Ref<Node> node, Action onEnd);
  // Starts every element's flight, on a new TransformAnimator of its node.
  void OnStarted();

 private:
  struct ExplosionElement {
    Ref<Node> animated;
    Action animationEndCallback;
  };

  Vec3 _explosionOrigin;
  ExplosionTransformAnimationData _data;
  std::vector<ExplosionElement> _elements;
};
