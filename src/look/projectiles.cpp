/*
 * Moves nodes along quadratic curves, a step per frame, in coroutines. Each projectile's
 * GoToDestination settles the flight time, changes parent if it takes one, picks a control point
 * and only then starts the shared Fly. FlyingToTargetUIElement has a flight of its own, with a
 * delay, a scale curve and its own destruction.
 */
#include "look/projectiles.h"

#include "core/utils/bezier.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr float kSideEntryReach = 875;

float RandomSide() { return math::Sign(rng::Cosmetic().Range(-1.f, 1.f)); }

// The unit vector across a flight, in the screen's plane, to a random side.
Vec3 Across(Vec3 way) { return math::Normalized(Vec3(-way.y, way.x, 0)) * RandomSide(); }

// The offset is the way turned a quarter clockwise, at half its length for a side of 1. A flight
// of (0, 400) gets a control point 200 to the right and 120 to 280 up.
Vec3 ArcControlPoint(Vec3 start, Vec3 end, float side) {
  const Vec3 way = end - start;
  return start + way * rng::Cosmetic().Range(0.3f, 0.7f) + Vec3(way.y, -way.x, 0) * (side / 2);
}

}  // namespace

void ProjectileBase::SetFlightTime(float time) {
  if (time > 0) _timeToReachDestination = time;
}

// Puts the local scale back after the change of parent and flattens the depth to 0. Callers read
// LocalPosition only after this, because their destination is in the new parent's space.
void ProjectileBase::MoveOnto(Ref<Node> parent) {
  Node& node = GetNode();
  const Vec3 scale = node.LocalScale();
  node.SetParent(parent);
  node.SetLocalScale(scale).SetLocalPosition({Vec2(node.LocalPosition()), 0});
}

Task<> ProjectileBase::Fly(Space space, Pace pace, Vec3 control, Vec3 destination, Action onArrival) {
  Node& node = GetNode();
  const auto place = space == Space::Local ? &Node::SetLocalPosition : &Node::SetPosition;
  const Vec3 start = space == Space::Local ? node.LocalPosition() : node.Position();
  // Curved squares the stored time: 0.5 lasts 0.25 seconds, but 2 lasts 4. A duration of 0 skips
  // the loop, and with it the division.
  const float duration = _timeToReachDestination * (pace == Pace::Curved ? _timeToReachDestination : 1);
  if (fx) fx->Play();
  for (float elapsed = 0; elapsed < duration; elapsed += frame::Delta()) {
    const float progress =
        pace == Pace::Curved ? _movementCurve.Evaluate(elapsed / duration) : elapsed / duration;
    (node.*place)(Bezier::GetPoint(start, control, destination, progress));
    co_await NextFrame();
  }
  if (fx) fx->Stop();
  (node.*place)(destination);
  // Comes last, so the callback finds the node exactly on its destination, which the loop alone
  // does not ensure.
  CallIfSet(onArrival);
}

void BezierPathProjectile::GoToDestination(Vec3 destination, Ref<Node> parentTransform,
                                           Action onFeebackFinish, float time) {
  SetFlightTime(time);
  MoveOnto(parentTransform);
  const Vec3 way = destination - GetNode().LocalPosition();
  const Vec3 control = destination - way / 2.f + Across(way) * glm::length(way) / 2.f;
  Start(Fly(Space::Local, Pace::Steady, control, destination, std::move(onFeebackFinish)));
}

void ProjectileEffect::GoToDestination(Vec3 destination, Ref<Node> parentTransform, Action onFeebackFinish,
                                       float time) {
  SetFlightTime(time);
  MoveOnto(parentTransform);
  // With a width of 300, reach lies between -875 and -575: the control point is that far to one
  // side at the destination's height, so the flight ends level.
  const float width = std::abs(destination.x - GetNode().LocalPosition().x);
  const float reach = rng::Cosmetic().Range(0.f, width) - kSideEntryReach;
  const Vec3 control = destination + axis::Right * reach * RandomSide();
  Start(Fly(Space::Local, Pace::Curved, control, destination, std::move(onFeebackFinish)));
}

void Projectile::GoToDestination(Vec3 destination, Ref<Node> parentTransform, Action onFeebackFinish,
                                 float time) {
  SetFlightTime(time);
  GetNode().SetParent(parentTransform);
  const Vec3 control = ArcControlPoint(GetNode().Position(), destination, RandomSide());
  Start(Fly(Space::World, Pace::Curved, control, destination, std::move(onFeebackFinish)));
}

void SimplifiedBezierPathProjectile::GoToDestination(Vec3 destination, Action arriveCallback,
                                                     float timeOverride) {
  SetFlightTime(timeOverride);
  const Vec3 control = GetMiddlePint(GetNode().Position(), destination);
  Start(Fly(Space::World, Pace::Steady, control, destination, std::move(arriveCallback)));
}

// At an amplitude of 0.25, a flight of 400 gets a control point 100 beside its midpoint, and the
// curve itself swings out 50. The control point keeps the start's depth.
Vec3 SimplifiedBezierPathProjectile::GetMiddlePint(Vec3 startPoint, Vec3 endPoint) const {
  const Vec3 way(Vec2(endPoint - startPoint), 0);
  const float amplitude = _randomAmplitude
                              ? rng::Cosmetic().Range(_randomAmplitudeValues.x, _randomAmplitudeValues.y)
                              : _amplitude;
  return startPoint + way / 2.f + Across(way) * glm::length(way) * amplitude;
}

void FlyingToTargetUIElement::FlyToTarget(Action onFinished, Vec3 initialPos, Vec3 targetPos, float aninTime,
                                          float delay, float destroyDelay) {
  flyPositions = {initialPos, ArcControlPoint(initialPos, targetPos, 1), targetPos};
  // Holds the element at its start during the delay. The default scale curve is 0 there, so it
  // stays unseen until it flies.
  Place(0);
  Start(Fly(std::move(onFinished), aninTime, delay, destroyDelay));
}

Task<> FlyingToTargetUIElement::Fly(Action onFinished, float flyTime, float delay, float destroyDelay) {
  co_await Seconds(delay);
  for (float elapsed = 0; elapsed < flyTime; elapsed += frame::Delta()) {
    Place(elapsed / flyTime);
    co_await NextFrame();
  }
  Place(1);
  GetNode().DestroyAfter(destroyDelay);
  CallIfSet(onFinished);
}

void FlyingToTargetUIElement::Place(float progress) {
  const auto& [start, control, end] = flyPositions;
  // Only the position is eased; the scale below follows plain progress.
  const Vec3 point = Bezier::GetPoint(start, control, end, animationCurve.Evaluate(progress));
  Node& node = GetNode();
  UiRect::Of(node).SetAnchoredPosition(point);
  node.SetLocalPosition({Vec2(node.LocalPosition()), point.z}).SetLocalScale(scaleCurve.Evaluate(progress));
}

void FlyingToTargetUIElement::OnDeactivated() {
  // The flag is cleared before Destroy, so a further deactivation does not destroy again. A flight
  // stopped here never calls onFinished.
  if (std::exchange(NeedDestroyOnDisable, false)) GetNode().Destroy();
  StopTasks();
}
