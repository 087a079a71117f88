/*
 * Moves, scales and turns nodes. Shortcuts such as ScaleTo and MoveTo keep their tween component
 * on the node they animate, take its present value as the start and play towards the end state;
 * the base class then passes factors to UpdateTweenWithFactor, which blends start and end and
 * writes to the target. The Bezier kinds place the node along a curve instead, and the spline
 * mover covers a longer path by chaining one play per curve through OnCompleteAction.
 */
#include "ui/tweens/transform_tweens.h"

#include "core/utils/bezier.h"
#include "engine/base/logging.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace ZUVududo {
namespace {

float FractionOfTheWay(Vec3 now, Vec3 start, Vec3 end, int otherwise) {
  // Equal ends would divide by zero, so the caller's fallback is returned for them. From 0 to 10
  // on one axis, a value of 4 gives 0.4. Distance has no sign, so a value before the start also
  // gives a positive fraction, and one beyond the end gives more than 1.
  return start == end ? otherwise : glm::distance(now, start) / glm::distance(end, start);
}

template <class RotationTween>
RotationTween& PlayRotation(Ref<Node> node, Vec3 euler, float duration) {
  auto& tween = node->GetOrAdd<RotationTween>();
  tween.target = node;
  tween.startRotation = node->LocalEulerAngles();
  tween.endRotation = euler;
  tween.SetEndState(0, duration);
  return tween;
}

}  // namespace

void NodeTween::ResolveTargets() {
  if (!target) target = GetNode();
}

ZUVududOcale& ZUVududOcale::ScaleTo(Ref<Node> node, Vec3 scale, float duration) {
  ZUVududOcale& tween = Aim(node, scale);
  tween.SetEndState(0, duration);
  return tween;
}

ZUVududOcale& ZUVududOcale::ScaleTo(Ref<Node> node, Vec3 scale, float duration, float delay) {
  ZUVududOcale& tween = Aim(node, scale);
  // Stored as well as passed on, so that a later SetEndState() or SetBeginState() without
  // arguments waits just as long. The overload without a delay leaves this field as it was.
  tween.delay = delay;
  tween.SetEndState(delay, duration);
  return tween;
}

ZUVududOcale& ZUVududOcale::Aim(Ref<Node> node, Vec3 scale) {
  auto& tween = node->GetOrAdd<ZUVududOcale>();
  // The component may be left from an earlier call whose listeners waited for that arrival.
  // OnCompleteAction and the two started events are not cleared.
  tween.ClearArrivalListeners();
  tween.target = node;
  tween.startScale = node->LocalScale();
  tween.endScale = scale;
  return tween;
}

Vec3 ZUVududOcale::Scale() const { return target->LocalScale(); }

// Uses the target unchecked; GetFactor and UpdateTweenWithFactor test it before they come here or
// to Scale.
void ZUVududOcale::SetScale(Vec3 scale) { target->SetLocalScale(scale); }

float ZUVududOcale::GetFactor(int startFactor) const {
  return smooth && target ? FractionOfTheWay(Scale(), startScale, endScale, startFactor) : startFactor;
}

void ZUVududOcale::UpdateTweenWithFactor(float factor) {
  // Easing such as Ease::OutBack goes past 1 on the way, and the unclamped blend keeps that
  // overshoot: from 0 to 2, a factor of 1.1 gives 2.2.
  if (target) SetScale(math::LerpUnclamped(startScale, endScale, factor));
}

MBTweenPosition& MBTweenPosition::MoveTo(Ref<Node> node, Vec3 position, float duration, float delay) {
  auto& tween = node->GetOrAdd<MBTweenPosition>();
  tween.target = node;
  return tween.PlayBetween(node->LocalPosition(), position, duration, delay);
}

MBTweenPosition& MBTweenPosition::MoveToUI(Ref<UiRect> rect, Vec3 position, float duration, float delay) {
  auto& tween = rect->GetNode().GetOrAdd<MBTweenPosition>();
  tween.target = rect->GetNode();
  tween.anchorTarget = rect;
  // Set by hand because ResolveTargets runs only once for a component and may have run before this
  // call.
  tween.useAnchorTarget = true;
  return tween.PlayBetween(Vec3(rect->AnchoredPosition(), 0), position, duration, delay);
}

MBTweenPosition& MBTweenPosition::PlayBetween(Vec3 start, Vec3 end, float playDuration, float playDelay) {
  ClearArrivalListeners();
  startPosition = start;
  endPosition = end;
  SetEndState(playDelay, playDuration);
  return *this;
}

void MBTweenPosition::ResolveTargets() {
  NodeTween::ResolveTargets();
  // The target is never null here, as the base version has just fallen back on the tween's own
  // node. A node with a UiRect is moved by its anchored position, another by its local position.
  anchorTarget = target->Get<UiRect>();
  useAnchorTarget = static_cast<bool>(anchorTarget);
}

float MBTweenPosition::GetFactor(int startFactor) const {
  if (!smooth || !target) return startFactor;
  const Vec3 now = useAnchorTarget ? Vec3(anchorTarget->AnchoredPosition(), 0) : target->LocalPosition();
  return FractionOfTheWay(now, startPosition, endPosition, startFactor);
}

void MBTweenPosition::UpdateTweenWithFactor(float factor) {
  const Vec3 position = math::LerpUnclamped(startPosition, endPosition, factor);
  // If the rectangle has gone, nothing moves: the flag stays set, so there is no falling back on
  // the local position.
  if (useAnchorTarget && anchorTarget) anchorTarget->SetAnchoredPosition(Vec2(position));
  if (!useAnchorTarget && target) target->SetLocalPosition(position);
}

MBTweenPositionGlobal& MBTweenPositionGlobal::MoveTo(Ref<Node> node, Vec3 position, float duration) {
  auto& tween = node->GetOrAdd<MBTweenPositionGlobal>();
  tween.ClearArrivalListeners();
  tween.target = node;
  tween.startPosition = node->Position();
  tween.endPosition = position;
  // The wait comes from the component's own delay field, so a value set there earlier still
  // counts.
  tween.SetEndState(tween.delay, duration);
  return tween;
}

void MBTweenPositionGlobal::UpdateTweenWithFactor(float factor) {
  if (!target) return;
  target->SetPosition(math::LerpUnclamped(startPosition, endPosition, factor));
  if (OnUpdateValue) OnUpdateValue(target->Position());
}

MBTweenRotation& MBTweenRotation::RotateTo(Ref<Node> node, Vec3 euler, float duration) {
  return PlayRotation<MBTweenRotation>(node, euler, duration);
}

void MBTweenRotation::UpdateTweenWithFactor(float factor) {
  if (!target) return;
  // The angles are turned into rotations before the blend, so a whole extra turn is lost;
  // MBTweenRotationEulers keeps it.
  target->SetLocalRotation(math::LerpUnclamped(math::Euler(startRotation), math::Euler(endRotation), factor));
}

MBTweenRotationEulers& MBTweenRotationEulers::RotateTo(Ref<Node> node, Vec3 euler, float duration) {
  return PlayRotation<MBTweenRotationEulers>(node, euler, duration);
}

void MBTweenRotationEulers::UpdateTweenWithFactor(float factor) {
  // Blends the angles themselves, so a turn may go round more than once: from 0 to 720 on one
  // axis, a factor of 0.25 asks for 180.
  if (target) target->SetLocalEulerAngles(math::LerpUnclamped(startRotation, endRotation, factor));
}

MBTweenBezierCurve& MBTweenBezierCurve::Move(Ref<Node> node, std::vector<Vec3> points, float duration) {
  auto& tween = node->GetOrAdd<MBTweenBezierCurve>();
  tween.target = node;
  tween.bezierPoints = std::move(points);
  tween.SetEndState(tween.delay, duration);
  return tween;
}

void MBTweenBezierCurve::UpdateTweenWithFactor(float factor) {
  if (!target) return;
  const std::vector<Vec3>& points = bezierPoints;
  // Four points make a cubic curve and three a quadratic one. With another count the node stays
  // where it is, and the warning is logged at each update.
  if (points.size() == 4) {
    target->SetPosition(Bezier::GetPoint(points[0], points[1], points[2], points[3], factor));
  } else if (points.size() == 3) {
    target->SetPosition(Bezier::GetPoint(points[0], points[1], points[2], factor));
  } else {
    logging::Warning("The count of a Bezier tween's points must be 3 or 4, not {}", points.size());
  }
}

void MBTweenBezierSplineMover::MoveBetweenSplines(int firstIndex, int secondIndex, float speed,
                                                  Action onFinished) {
  // Easing is off for the whole trip, or the node would slow down or speed up within each curve.
  // The chained calls find None here and so keep the method saved by the first.
  if (easingMethod != EasingMethod::None)
    _initialEasingMethod = std::exchange(easingMethod, EasingMethod::None);
  if (firstIndex == secondIndex) {
    // Cleared before onFinished runs, since that may begin another trip and set its own action
    // here.
    OnCompleteAction = nullptr;
    easingMethod = _initialEasingMethod;
    return CallIfSet(onFinished);
  }
  const int step = firstIndex < secondIndex ? 1 : -1;
  OnCompleteAction = [=, this] { MoveBetweenSplines(firstIndex + step, secondIndex, speed, onFinished); };
  // Curve i joins points i and i + 1. A trip from 0 to 2 plays curves 0 and 1 forwards; one from 2
  // to 0 plays curve 1, then curve 0, backwards.
  curveIndex = step > 0 ? firstIndex : firstIndex - 1;
  constexpr float kTolerance = 0.1f;
  const auto [p0, p1, p2, p3] = spline->GetCurve(curveIndex);
  // Length over speed keeps the pace even across curves of unequal length: 6 units at speed 3 take
  // 2 seconds, before durationScale. The speed must be above zero.
  const float seconds = Bezier::GetBezierLength(p0, p1, p2, p3, kTolerance) / speed;
  step > 0 ? SetEndState(0, seconds) : SetBeginState(0, seconds);
}

void MBTweenBezierSplineMover::UpdateTweenWithFactor(float factor) {
  if (!spline) return Stop();
  if (!target) return;
  target->SetPosition(spline->GetPointForCurveAtIndex(curveIndex, factor));
  constexpr float kFullyTurnedFrom = 0.95f;
  // Up to this point each update closes only a share of the gap; near the end of the curve the
  // node takes the direction in full.
  const float amount = factor >= kFullyTurnedFrom ? 1 : followDamping;
  if (applyDirection) TurnTowards(spline->GetDirectionForCurveAtIndex(curveIndex, factor), amount);
}

void MBTweenBezierSplineMover::TurnTowards(Vec3 direction, float amount) {
  Vec3 ownAxis = axis::Forward;
  switch (followVector) {
    case FollowVector::FollowBackward: direction = -direction; break;
    // Left is the opposite of right, so pointing the right axis against the direction makes the
    // left side face along it. Down works the same way through up.
    case FollowVector::FollowLeft: direction = -direction; [[fallthrough]];
    case FollowVector::FollowRight: ownAxis = axis::Right; break;
    case FollowVector::FollowDown: direction = -direction; [[fallthrough]];
    case FollowVector::FollowUp: ownAxis = axis::Up; break;
    default: break;
  }
  const Vec3 turned = math::Lerp(target->Rotation() * ownAxis, direction, amount);
  // FromToRotation starts from the unrotated axis, so its result is the node's whole rotation and
  // not a turn added to the present one.
  target->SetRotation(ownAxis == axis::Forward ? math::LookRotation(turned)
                                               : math::FromToRotation(ownAxis, turned));
}

}  // namespace ZUVududo

// The other nodes get the same absolute scale as the target, whatever their own was before;
// entries whose node has gone are skipped.
void MBTweenBatchScale::SetScale(Vec3 scale) {
  ZUVududOcale::SetScale(scale);
  for (const Ref<Node>& other : otherTarget) {
    if (other) other->SetLocalScale(scale);
  }
}
