/*
 * Turns presses into the Pressed state and clicks into two events, of which only Clicked depends
 * on being interactable.
 */
#include "engine/ui/push_button.h"

Observable<PointerEvent> PushButton::PointerClicks() {
  return Observable<PointerEvent>(
      [this](Observer<PointerEvent> observer) { return _pointerClicked.Subscribe(observer.next); });
}

Rect PushButton::PointerArea() const {
  const Rect rect = GetRect().LocalRect();
  // A 40 by 100 rectangle with a minimum of 60 is hit over 60 by 100.
  const Vec2 half = glm::max(rect.Size(), minimumHitSize) / 2.f;
  return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

void PushButton::OnPointerDown(const PointerEvent&) { Pressed.SetValue(_interactable); }

void PushButton::OnPointerUp(const PointerEvent&) { Pressed.SetValue(false); }

void PushButton::OnPointerClick(const PointerEvent& event) {
  if (_interactable) Clicked.Fire();
  _pointerClicked.Fire(event);
}
