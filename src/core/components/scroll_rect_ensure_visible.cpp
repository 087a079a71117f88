/*
 * Measures, in the scroll view's local space, how far the content must shift to bring the target's
 * point onto the view's own, then starts a task that eases the content there frame by frame.
 */
#include "core/components/scroll_rect_ensure_visible.h"

#include "engine/engine.h"
#include "engine/ui/scroll_view.h"

void ScrollRectEnsureVisible::CenterOnItem(const UiRect& target, float duration, Curve animationCurve,
                                           Vec3 offset, Action finishedCallback) {
  // The world points read below depend on an up-to-date layout.
  ui::UpdateLayout();
  const Ref<ScrollView> view = GetNode().Get<ScrollView>();
  const Vec3 way = GetNode().InverseTransformPoint(view->GetRect().WorldPoint()) -
                   GetNode().InverseTransformPoint(target.WorldPoint());
  // With the view at 50, an offset.y of 80 becomes 0, while 30 is kept.
  if (offset.y > view->Offset().y) offset.y = 0;
  const Vec3 shift = offset + Vec3(view->horizontal ? way.x : 0, view->vertical ? way.y : 0, 0);
  const Vec3 destination = view->Content()->GetNode().LocalPosition() + shift;
  view->StopMovement();
  Start(MoveTo(view, destination, duration, std::move(animationCurve), std::move(finishedCallback)));
}

Task<> ScrollRectEnsureVisible::MoveTo(Ref<ScrollView> view, Vec3 destination, float duration,
                                       Curve animationCurve, Action finishedCallback) {
  const Ref<Node> content = view->Content()->GetNode();
  const Vec3 start = content->LocalPosition();
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += frame::Delta();
    // The last step may overshoot the duration, hence the clamp; a duration of zero never gets to
    // this division.
    content->SetLocalPosition(
        math::Lerp(start, destination, animationCurve.Evaluate(math::Clamp01(elapsed / duration))));
    co_await NextFrame();
  }
  // Lands exactly on the destination, even if the curve does not end at 1.
  content->SetLocalPosition(destination);
  CallIfSet(finishedCallback);
}
