#pragma once

#include <memory>
#include <vector>

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "look/animation/transform_animation_data.h"

// Where a flight ends: a point, or a node that it follows for as long as that exists.
class FlightDestination {
 public:
  FlightDestination(Vec3 point) : _lastPosition(point) {}
  FlightDestination(Ref<Node> node);
  FlightDestination(Node& node);

  Vec3 EndPoint();

 private:
  Ref<Node> _endTransform;
  Vec3 _lastPosition;
};

// Flies its own node to a destination while turning `rotationTarget`. It writes local positions and reads
// world ones, so the node's parent should stand at the origin. Several flights may run at once.
class TransformAnimator : public Component {
 public:
  void StartAnimation(Ref<Node> rotationTarget, FlightDestination destination,
                      const ITransformAnimationData& data, Action onEnd, float extraTime = 0,
                      float delay = 0);
  void StartAnimationTimeExtended(Ref<Node> rotationTarget, FlightDestination destination,
                                  const ITransformAnimationData& data, Action onEnd, float extraTime);
  void StartAnimationWithDelay(Ref<Node> rotationTarget, FlightDestination destination,
                               const ITransformAnimationData& data, float startDelay, Action onEnd);
  // Stops every flight where it is, without calling back.
  void ClearAllAnimations() { _animations.clear(); }

  void OnFrame() override;

 private:
  class Flight;

  std::vector<std::shared_ptr<Flight>> _animations;
};
