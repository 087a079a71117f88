#pragma once

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class ScrollView;
class UiRect;

// On a scroll view's node: moves the content until one of its items is in the middle of the view.
class ScrollRectEnsureVisible : public Component {
 public:
  // `offset` shifts where the content ends up; upwards only if it has scrolled that far already. Without a
  // duration it is there, and calls back, inside the call.
  void CenterOnItem(const UiRect& target, float duration, Curve animationCurve, Vec3 offset = {},
                    Action finishedCallback = nullptr);

 private:
  Task<> MoveTo(Ref<ScrollView> view, Vec3 destination, float duration, Curve animationCurve,
                Action finishedCallback);
};
