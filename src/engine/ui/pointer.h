#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

struct PointerEvent {
  int pointerId = 0;  // The finger's id: 0 for the first one, and for the mouse.
  // In screen pixels.
  Vec2 position{0};
  Vec2 delta{0};
  Vec2 pressPosition{0};
};

// For a component that wants presses. A press goes to the live handlers of the nearest node that has any,
// from the one that was hit upwards.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // Also when the press turns into a drag, or is cancelled.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Let go over the node that it was pressed on.
  virtual void OnPointerClick(const PointerEvent&) {}
};

// For a component that is dragged, or turned by the wheel. A drag ends the press that began it.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // False leaves a drag that sets off this way to a handler further up.
  virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
  // A pointer went down on or below it, and may come to drag.
  virtual void OnDragPossible() {}
  virtual void OnDragBegan(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnDragEnded(const PointerEvent&) {}
  virtual void OnWheel(float /*notches*/) {}
};

// On a camera's node: pointers that miss the interface go on to the colliders that this camera shows.
class ColliderPointerInput : public Component {
 public:
  void OnActivated() override;

  LayerMask layers = kAllLayers;
};

namespace ui {

// The topmost node of the interface that takes a pointer at this screen point.
Ref<Node> HitTest(Vec2 screen);
// Whether that finger is on the interface, up to and including the frame in which it lifts.
bool IsPointerOver(int fingerId = 0);
// The node whose handlers a press on `hit` would reach.
Ref<Node> PressReceiver(Ref<Node> hit);
// Starts turning touches into pointer events; canvases do so themselves.
void ListenToPointers();

}  // namespace ui
