/*
 * Flies nodes along arcs or straight lines, frame by frame. Starting a flight records the target's
 * pose at once and queues it behind an optional delay. `OnFrame` then advances the queued flights,
 * and one that arrives leaves the list before its callback runs. The destination is asked for
 * again at each pose, so a flight bends after a moving node.
 */
#include "look/animation/transform_animator.h"

#include "engine/base/frame.h"
#include "engine/base/rng.h"
#include "engine/data/archive.h"
#include "engine/scene/node.h"

// The archive gets the quoted names, which need not match the fields' own; renaming a field leaves
// them as they are.
void ProjectileAnimationData::Fields(Archive& archive) {
  archive("_timeToReachDestination", TimeToReachDestination);
  archive("_movementCurve", MovementCurve);
  archive("_rotationCurve", RotationCurve);
  archive("_scaleCurve", ScaleCurve);
  archive("_destinationZ", DestinationZ);
}

void BezierTransformAnimationData::Fields(Archive& archive) {
  archive("_projectileAnimationData", Projectile);
  archive("_bezierDownRandomRangeValues", BezierDownRandomRangeValues);
}

void KeyframeTransformAnimationData::Fields(Archive& archive) {
  archive("_projectileAnimationData", Projectile);
  archive("_keyframeAnimation", YRotation);
}

FlightDestination::FlightDestination(Ref<Node> node) : FlightDestination(*node) {}

FlightDestination::FlightDestination(Node& node) : _endTransform(node), _lastPosition(node.Position()) {}

// Keeps the last place seen, so that a flight whose goal is destroyed still has a point to arrive
// at.
Vec3 FlightDestination::EndPoint() {
  if (_endTransform) _lastPosition = _endTransform->Position();
  return _lastPosition;
}

// One flight of either kind, with the delay before it.
class TransformAnimator::Flight {
 public:
  // Reads the start pose now, even when a delay follows. `rotationTarget` must exist here, though
  // it may vanish later. `_duration` calls `Projectile()`, so `_data` has to stay declared before
  // it.
  Flight(Node& target, Ref<Node> rotationTarget, FlightDestination destination, ITransformAnimationData data,
         float extraTime, float delay)
      : _target(target),
        _rotationTarget(rotationTarget),
        _destination(destination),
        _data(std::move(data)),
        _startPoint(target.LocalPosition()),
        _startScale(target.LocalScale()),
        _startRotation(rotationTarget->LocalRotation()),
        _duration(Projectile().TimeToReachDestination + extraTime),
        _delay(delay) {
    if (const auto* arc = std::get_if<BezierTransformAnimationData>(&_data)) {
      const Vec2 sag = arc->BezierDownRandomRangeValues;
      // The bend lies straight below the start, by 1 to 2 units with the default range.
      _bezierPoint = _startPoint + axis::Down * rng::Cosmetic().Range(sag.x, sag.y);
      // An arc takes its first pose at once, so its scale curve's opening value shows during the
      // delay too.
      Pose(0);
    }
  }

  // True when it has arrived.
  bool Update(float seconds) {
    _waited += seconds;
    // The frame that passes the delay counts in full: with 0.1 to wait and frames of 0.04, the
    // third brings the wait to 0.12 and flies for 0.04.
    if (_waited <= _delay) return false;
    _elapsedTime += seconds;
    if (_elapsedTime <= _duration) Pose(_elapsedTime / _duration);
    if (_elapsedTime < _duration) return false;
    _target.SetLocalPosition(_destination.EndPoint());
    return true;
  }

  Action onEnd;

 private:
  // Both kinds name this field `Projectile`; a further kind has to do the same.
  const ProjectileAnimationData& Projectile() const {
    return std::visit([](const auto& data) -> const ProjectileAnimationData& { return data.Projectile; },
                      _data);
  }

  void Pose(float proportion) {
    const ProjectileAnimationData& projectile = Projectile();
    const float movement = projectile.MovementCurve.Evaluate(proportion);
    const Vec3 end = _destination.EndPoint();
    Quat rotation =
        math::Lerp(_startRotation, Quat(1, 0, 0, 0), projectile.RotationCurve.Evaluate(proportion));
    if (const auto* straight = std::get_if<KeyframeTransformAnimationData>(&_data)) {
      const Vec2 place = math::Lerp(Vec2(_startPoint), Vec2(end), movement);
      // In flight, z comes from the curve alone, not from the start or the end.
      _target.SetLocalPosition(Vec3(place, projectile.DestinationZ.Evaluate(movement)));
      rotation *= math::AngleAxis(straight->YRotation.GetCurrentValue(proportion), axis::Up);
    } else {
      // Blending two blends gives a quadratic curve: with start 0, bend -1 and end 4, half way
      // lies between -0.5 and 1.5, so at 0.5.
      const Vec3 leaving = math::Lerp(_startPoint, _bezierPoint, movement);
      const Vec3 arriving = math::Lerp(_bezierPoint, end, movement);
      _target.SetLocalPosition(math::Lerp(leaving, arriving, movement));
    }
    _target.SetLocalScale(_startScale * projectile.ScaleCurve.Evaluate(proportion));
    if (_rotationTarget) _rotationTarget->SetLocalRotation(rotation);
  }

  Node& _target;
  Ref<Node> _rotationTarget;
  FlightDestination _destination;
  ITransformAnimationData _data;
  Vec3 _startPoint;
  Vec3 _startScale;
  Quat _startRotation;
  Vec3 _bezierPoint;
  float _duration;
  float _delay;
  float _waited = 0;
  float _elapsedTime = 0;
};

void TransformAnimator::StartAnimation(Ref<Node> rotationTarget, FlightDestination destination,
                                       const ITransformAnimationData& data, Action onEnd, float extraTime,
                                       float delay) {
  _animations.push_back(
      std::make_shared<Flight>(GetNode(), rotationTarget, destination, data, extraTime, delay));
  _animations.back()->onEnd = std::move(onEnd);
}

void TransformAnimator::StartAnimationTimeExtended(Ref<Node> rotationTarget, FlightDestination destination,
                                                   const ITransformAnimationData& data, Action onEnd,
                                                   float extraTime) {
  StartAnimation(rotationTarget, destination, data, std::move(onEnd), extraTime);
}

void TransformAnimator::StartAnimationWithDelay(Ref<Node> rotationTarget, FlightDestination destination,
                                                const ITransformAnimationData& data, float startDelay,
                                                Action onEnd) {
  StartAnimation(rotationTarget, destination, data, std::move(onEnd), 0, startDelay);
}

void TransformAnimator::OnFrame() {
  // Over a copy, newest first: a callback may start flights or clear them.
  for (auto flights = _animations; !flights.empty(); flights.pop_back()) {
    // The copy keeps the flight alive while its callback runs.
    const std::shared_ptr<Flight>& flight = flights.back();
    // A flight that an earlier callback cleared this frame is skipped; one that it started is not
    // in the copy and first moves next frame.
    if (std::ranges::count(_animations, flight) == 0 || !flight->Update(frame::Delta())) continue;
    std::erase(_animations, flight);
    CallIfSet(flight->onEnd);
  }
}
