/*
 * Animates a node's pose and alpha in a task that runs over frames. StartAnimation records the
 * pose the first time, stops the task under way and starts Run, which goes through a delay, the
 * motion and another delay. In each frame of the motion, Apply reads the tracks that are toggled
 * on and writes their values to the node.
 */
#include "core/components/eased_animation.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace HalvexPackages::Tech::EasedAnimations {

float FloatData::At(float percentage) const {
  if (!toggle) return 0;
  if (methodChoice == Method::Curve) return curve.Evaluate(percentage) * multiplier;
  // Reaches the end value halfway and then returns: from 2 to 6 it gives 4 at 0.25, 6 at 0.5 and 2
  // at 1. The multiplier applies to curves only.
  return math::Lerp(startValue, endValue, math::PingPong(2 * percentage, 1));
}

Vec3 Vector3Data::At(float percentage) const {
  if (xyzData.toggle) return Vec3(xyzData.At(percentage));
  return {xData.At(percentage), yData.At(percentage), zData.At(percentage)};
}

void EasedAnimation::OnCreated() {
  if (launchAtStart) StartAnimation();
}

void EasedAnimation::StartAnimation() {
  const Node& node = GetNode();
  // Kept across restarts, so stopping midway does not shift the base of the next run.
  if (!_origin) _origin = Origin{node.LocalPosition(), node.LocalEulerAngles(), node.LocalScale()};
  StopAnimation();
  Start(Run());
}

void EasedAnimation::StopAnimation() {
  animationData.percentage = 0;
  StopTasks();
}

Task<> EasedAnimation::Run() {
  const AnimationData& data = animationData;
  // A loop that never waits would never give the frame back.
  while (animated && std::max({data.beforeDelay, data.duration, data.afterDelay}) > 0) {
    co_await RunPhase(data.beforeDelay, false);
    co_await RunPhase(data.duration, true);
    co_await RunPhase(data.afterDelay, false);
    if (!data.loop) break;
  }
}

Task<> EasedAnimation::RunPhase(float seconds, bool moves) {
  for (float elapsed = 0; animated && elapsed < seconds;) {
    // Time is added before the move, so the last frame clamps to 1 and the motion reaches its end.
    // A phase of 0 seconds is skipped without waiting a frame.
    elapsed += frame::Delta();
    animationData.percentage = math::Clamp01(elapsed / seconds);
    if (moves) Apply();
    co_await NextFrame();
  }
}

void EasedAnimation::Apply() {
  const AnimationData& data = animationData;
  Node& node = GetNode();
  if (data.position.toggle) node.SetLocalPosition(_origin->position + data.position.At(data.percentage));
  if (data.rotation.toggle) node.SetLocalEulerAngles(_origin->rotation + data.rotation.At(data.percentage));
  // Scale multiplies where position and rotation add, so an axis that is toggled off reads 0 and
  // flattens the node.
  if (data.scale.toggle) node.SetLocalScale(_origin->scale * data.scale.At(data.percentage));
  if (data.alpha.toggle) SetAlpha(data.alpha.At(data.percentage));
  if (data.rotate.toggle) node.Rotate(data.rotate.rotate * data.rotate.multiplier * frame::Delta());
}

void EasedAnimation::SetAlpha(float alpha) {
  if (canvasGroup) {
    canvasGroup->SetAlpha(alpha);
  } else if (image) {
    image->SetAlpha(alpha);
  }
}

}  // namespace HalvexPackages::Tech::EasedAnimations
