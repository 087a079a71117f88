/*
 * Tweens that write a blended alpha, layout size, rect or sprite to their target for a given
 * factor, and do nothing without one. ChangeLayoutTo and MoveTo set such a tween up from code:
 * they take the target's present values as the start, then hand the duration to SetEndState.
 */
#include "ui/tweens/interface_tweens.h"

#include "core/utils/scene_object_utils.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace ZUVududo {

float MBTweenCanvasGroup::GetFactor(int startFactor) const {
  if (!smooth || !target || startAlpha == endAlpha) return startFactor;
  return std::abs(startAlpha - target->Alpha()) / std::abs(endAlpha - startAlpha);
}

void MBTweenCanvasGroup::UpdateTweenWithFactor(float factor) {
  // The factor may overshoot 0 to 1, but the alpha may not.
  if (target) target->SetAlpha(math::Clamp01(math::LerpUnclamped(startAlpha, endAlpha, factor)));
}

// A node keeps one such tween, so a second call redirects it from the sizes reached so far. The
// element must not be null.
MBTweenLayoutElement& MBTweenLayoutElement::ChangeLayoutTo(Ref<LayoutElement> element, Vec2 flexible,
                                                           Vec2 preferred, Vec2 minimum, float duration) {
  auto& tween = element->GetNode().GetOrAdd<MBTweenLayoutElement>();
  tween.target = element;
  tween.startFlexible = element->Get().flexible;
  tween.startPrefrred = element->Get().preferred;
  tween.startMin = element->Get().minimum;
  tween.endFlexible = flexible;
  tween.endPrefrred = preferred;
  tween.endMin = minimum;
  tween.SetEndState(0, duration);
  return tween;
}

void MBTweenLayoutElement::ResolveTargets() {
  if (!target) target = GetNode().Get<LayoutElement>();
}

void MBTweenLayoutElement::UpdateTweenWithFactor(float factor) {
  if (!target) return;
  const auto blend = [factor](Vec2& size, Vec2 start, Vec2 end) {
    // A size whose ends match is left unwritten, so a value set elsewhere survives the tween.
    if (!EngineExtensions::Approximately(start, end)) size = math::Lerp(start, end, factor);
  };
  LayoutElement::Wishes& wishes = target->Edit();
  blend(wishes.flexible, startFlexible, endFlexible);
  blend(wishes.preferred, startPrefrred, endPrefrred);
  blend(wishes.minimum, startMin, endMin);
}

void RectTween::ResolveTargets() {
  if (!target) target = GetNode().Get<UiRect>();
}

void MBTweenRectTransformSize::UpdateTweenWithFactor(float factor) {
  if (target) target->SetSizeDelta(math::Lerp(startSize, endSize, factor));
}

void MBTweenRectTransformPosition::UpdateTweenWithFactor(float factor) {
  if (target) target->SetAnchoredPosition(math::LerpUnclamped(startPosition, endPosition, factor));
}

MBTweenUIPosition& MBTweenUIPosition::MoveTo(Ref<UiRect> rect, Vec3 position, float duration) {
  auto& tween = rect->GetNode().GetOrAdd<MBTweenUIPosition>();
  // The tween is reused, so listeners of an earlier move would otherwise stay on for this one.
  tween.ClearArrivalListeners();
  tween.target = rect;
  tween.startPosition = Vec3(rect->AnchoredPosition(), 0);
  tween.endPosition = position;
  tween.SetEndState(tween.delay, duration);
  return tween;
}

void MBTweenUIPosition::UpdateTweenWithFactor(float factor) {
  if (target) target->SetAnchoredPosition(Vec2(math::LerpUnclamped(startPosition, endPosition, factor)));
}

void ZUVududOpriteAnimation::UpdateTweenWithFactor(float factor) {
  if (!targetImage || sprites.empty()) return;
  const int index = math::FloorToInt(factor * sprites.size());
  // With 4 sprites, factor 0.5 shows index 2; factor 1 gives index 4, outside the list, and so
  // shows the first.
  targetImage->SetSprite(sprites[index >= 0 && index < std::ssize(sprites) ? index : 0]);
}

}  // namespace ZUVududo
