/*
 * Works out where a burst of nodes should land and sends them there. Nodes are gathered first,
 * each put on the shared origin. One later call measures the part of the arc that lies inside the
 * playable limits, divides it among the nodes in the order they were added and starts their
 * flights. From then on the nodes' own animators carry the movement.
 */
#include "look/animation/explosion_transform_animation.h"

#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "engine/scene/node.h"
#include "look/animation/transform_animator.h"

ExplosionDestinationHelper::ExplosionDestinationHelper(Vec3 origin,
                                                       const ExplosionTransformAnimationData& data,
                                                       Rect limits)
    : _origin(origin),
      _radius(data.ExplosionRadius),
      _initialAngle(data.InitialAngle),
      _arc(data.AngleArc),
      _limits(limits) {
  // Has to come last, since it probes points with the origin, radius and limits set above.
  UpdateArcAndInitialAngleToValidOnes();
}

std::vector<Vec3> ExplosionDestinationHelper::GetDestinations(const std::vector<Vec3>& positions) const {
  // On a full circle the last destination must not fall on the first.
  const int gaps = static_cast<int>(positions.size()) - (_arc == 360 ? 0 : 1);
  // Four nodes on a full circle have four gaps of 90 degrees; on an arc of 90 they have three of
  // 30. A single node on a partial arc has no gap, and the test keeps that from dividing by zero.
  const float step = gaps > 0 ? _arc / gaps : 0;
  std::vector<Vec3> destinations;
  for (const Vec3& position : positions) {
    const float angle = _initialAngle + destinations.size() * step;
    // The arc was probed from the origin, so the clamp matters for a position that differs from
    // it.
    destinations.push_back(ClampToLimits(GetDestinationForAngle(position, angle)));
  }
  return destinations;
}

// Walks the arc in whole degrees. A return into the limits moves the start there, so the last
// stretch inside wins: from 0 over 180, with 0 to 60 and 120 to 180 inside, the start becomes 120
// and the arc 60.
void ExplosionDestinationHelper::UpdateArcAndInitialAngleToValidOnes() {
  const float firstAngle = _initialAngle;
  float lastValidAngle = 0;
  // True at first, so that an initial angle already inside stays the start.
  bool previousValid = true;
  for (int degrees = 0; degrees <= _arc; ++degrees) {
    const float angle = firstAngle + degrees;
    const bool valid = IsValid(GetDestinationForAngle(_origin, angle));
    if (valid && !previousValid) _initialAngle = angle;
    if (valid) lastValidAngle = angle;
    previousValid = valid;
  }
  _arc = std::abs(lastValidAngle - _initialAngle);
}

Vec3 ExplosionDestinationHelper::GetDestinationForAngle(Vec3 position, float angle) const {
  const float radians = angle * math::DegToRad;
  return position + Vec3(std::cos(radians), std::sin(radians), 0) * _radius;
}

Vec3 ExplosionDestinationHelper::ClampToLimits(Vec3 point) const {
  return {glm::clamp(Vec2(point), _limits.Min(), _limits.Max()), point.z};
}

ExplosionTransformAnimation::ExplosionTransformAnimation(Vec3 origin, ExplosionTransformAnimationData data)
    : _explosionOrigin(origin), _data(std::move(data)) {}

void ExplosionTransformAnimation::AddElementToAnimate(Ref<Node> node, Action onEnd) {
  node->SetPosition(_explosionOrigin);
  _elements.push_back({node, std::move(onEnd)});
}

void ExplosionTransformAnimation::OnStarted() {
  const auto settings = Orvalis::ServiceLocator::TryGetService<GameSettings>();
  const Rect limits = settings ? settings->GetGameData().AnimationBounds : Rect{};
  std::vector<Vec3> positions;
  for (const ExplosionElement& element : _elements) positions.push_back(element.animated->Position());
  const auto destinations =
      ExplosionDestinationHelper(_explosionOrigin, _data, limits).GetDestinations(positions);
  for (size_t i = 0; i < _elements.size(); ++i) {
    const auto& [node, onEnd] = _elements[i];
    node->Add<TransformAnimator>().StartAnimation(node, destinations[i], _data.MovementAnimationData, onEnd);
  }
}
