/*
 * Puts tween components on a node and fills in their time, curve and two end states, leaving it to
 * the caller to play them. The single tweens are made by AddTween, which sets what they share, and
 * each function then sets its own start and end values. The returned reference is to the component
 * on the node, so a caller can adjust it or hand it to Sequence.
 */
#include "ui/tweens/tween_setup.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

using namespace ZUVududo;

namespace ui_tween {
namespace {

template <class Kind>
Kind& AddTween(Node& node, float seconds, Curve shape) {
  auto& tween = node.Add<Kind>();
  tween.duration = seconds;
  tween.easingMethod = EasingMethod::Curve;
  tween.curve = std::move(shape);
  return tween;
}

}  // namespace

ZUVududOcale& Scale(Node& node, float from, float to, float seconds, Curve shape) {
  auto& tween = AddTween<ZUVududOcale>(node, seconds, std::move(shape));
  tween.startScale = Vec3(from);
  tween.endScale = Vec3(to);
  return tween;
}

MBTweenPosition& Move(Node& node, Vec3 from, Vec3 to, float seconds, Curve shape) {
  auto& tween = AddTween<MBTweenPosition>(node, seconds, std::move(shape));
  tween.startPosition = from;
  tween.endPosition = to;
  return tween;
}

MBTweenPosition& SlideIn(Node& node, Vec2 away, float seconds, Curve shape) {
  // The resting place is read now, so the node must already stand where the slide is to end. With
  // a rest of (0, 100) and `away` of (0, 400) it starts at (0, 500).
  const Vec2 rest = UiRect::Of(node).AnchoredPosition();
  return Move(node, Vec3(rest + away, 0), Vec3(rest, 0), seconds, std::move(shape));
}

MBTweenRotationEulers& Roll(Node& node, float from, float to, float seconds, Curve shape) {
  auto& tween = AddTween<MBTweenRotationEulers>(node, seconds, std::move(shape));
  // Only z is given; x and y stay 0 in both states. Going from 0 to 720 makes two whole turns.
  tween.startRotation.z = from;
  tween.endRotation.z = to;
  return tween;
}

MBTweenCanvasGroup& Fade(Node& node, float from, float to, float seconds, Curve shape) {
  auto& tween = AddTween<MBTweenCanvasGroup>(node, seconds, std::move(shape));
  tween.target = node.GetOrAdd<CanvasGroup>();
  tween.startAlpha = from;
  tween.endAlpha = to;
  return tween;
}

MBTweenColor& Tint(Node& node, Color from, Color to, float seconds, Curve shape) {
  auto& tween = AddTween<MBTweenColor>(node, seconds, std::move(shape));
  tween.startColor = from;
  tween.endColor = to;
  return tween;
}

MBTweenRectTransformSize& Size(Node& node, Vec2 from, Vec2 to, float seconds, Curve shape) {
  auto& tween = AddTween<MBTweenRectTransformSize>(node, seconds, std::move(shape));
  tween.startSize = from;
  tween.endSize = to;
  return tween;
}

ZUVududOcale& Bump(Node& node, float peak, float seconds) {
  // The curve reaches 1 at 35% of the time and returns to 0, so the tween ends at the scale it
  // began with. A node at scale 2 with a peak of 1.25 swells to 2.5.
  auto& tween = AddTween<ZUVududOcale>(node, seconds, Curve{{0, 0}, {0.35f, 1, Ease::OutQuad}, {1, 0}});
  tween.startScale = node.LocalScale();
  tween.endScale = node.LocalScale() * peak;
  return tween;
}

MBTweenAnimation& Sequence(MBTweenBase& first) { return first.GetNode().Add<MBTweenAnimation>().Add(first); }

}  // namespace ui_tween
