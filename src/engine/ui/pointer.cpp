/*
 * Follows each finger from press to lift and turns it into calls on handlers. In every frame,
 * Update passes each touch to Follow, which looks for a node of the interface, then for a
 * collider, and keeps the finger's state in a Press. The press belongs to one receiver node until
 * TryToDrag hands the finger to a drag handler; Lift ends whichever of the two is left. One global
 * Pointers holds all this, and subscribes to the frame as it is constructed.
 */
#include "engine/ui/pointer.h"

#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace {

// At 160 dots per inch this is 9.6 pixels.
constexpr float kDragThresholdInches = 0.06f;

template <class Handler>
std::vector<Ref<Handler>> LiveHandlers(Ref<Node> node) {
  std::vector<Ref<Handler>> handlers = node ? node->GetAll<Handler>() : std::vector<Ref<Handler>>();
  std::erase_if(handlers,
                [](const Ref<Handler>& handler) { return !handler.template As<Component>()->IsLive(); });
  return handlers;
}

void Tell(Ref<Node> node, void (PointerHandler::*hook)(const PointerEvent&), const PointerEvent& event) {
  for (const Ref<PointerHandler>& handler : LiveHandlers<PointerHandler>(node)) {
    // The list was made before the first call, and a hook may destroy a later handler, so each is
    // checked again.
    if (handler) Guarded([&] { ((*handler).*hook)(event); });
  }
}

// From the node upwards.
std::vector<Ref<DragHandler>> DragHandlersOver(Ref<Node> node) {
  std::vector<Ref<DragHandler>> handlers;
  for (; node; node = node->Parent())
    std::ranges::copy(LiveHandlers<DragHandler>(node), std::back_inserter(handlers));
  return handlers;
}

// Turns each frame's touches into presses, clicks and drags.
class Pointers {
 public:
  bool IsOverInterface(int fingerId) const { return _overInterface.contains(fingerId); }

  Ref<ColliderPointerInput> colliderInput;

 private:
  struct Press {
    Ref<Node> hit;
    Ref<Node> receiver;
    Ref<DragHandler> dragged;
    Vec2 position{0};
    // A thing of the world under a finger that then moves the camera stays under it, so a press of the
    // world that went as far as a drag was one: the player moved the view, and did not tap what it began on.
    bool onWorld = false;
    bool travelled = false;
  };

  void Update() {
    _overInterface.clear();
    for (const Touch& touch : input::Touches()) Follow(touch);
    if (input::Wheel() == 0) return;
    const auto handlers = DragHandlersOver(ui::HitTest(input::PointerPosition()));
    // Only the nearest handler gets the wheel, whatever it makes of it.
    if (!handlers.empty()) handlers.front()->OnWheel(input::Wheel());
  }

  Ref<Node> ColliderAt(Vec2 screen) const {
    if (!colliderInput || !colliderInput->IsLive()) return nullptr;
    const Camera& camera = *colliderInput->GetNode().Get<Camera>();
    const Ray ray = camera.ScreenToRay(screen);
    const auto hit = physics::Raycast(ray.origin, ray.direction, camera.farPlane, {colliderInput->layers});
    return hit ? Ref<Node>(hit->collider->GetNode()) : nullptr;
  }

  void Follow(const Touch& touch) {
    Ref<Node> under = ui::HitTest(touch.position);
    if (under) _overInterface.insert(touch.fingerId);
    const bool onInterface = under != nullptr;
    // Only a press and a lift need a node of the world, so other phases are spared the ray.
    // onInterface is taken before this, while `under` can still only be of the interface.
    if (!under && (touch.phase == TouchPhase::Began || touch.IsOver())) under = ColliderAt(touch.position);

    Press& press = _presses[touch.fingerId];
    if (touch.phase == TouchPhase::Began)
      press = {under, ui::PressReceiver(under), nullptr, touch.position, under && !onInterface};
    const PointerEvent event{touch.fingerId, touch.position, touch.delta, press.position};
    if (touch.phase == TouchPhase::Began) {
      for (const Ref<DragHandler>& handler : DragHandlersOver(under)) handler->OnDragPossible();
      Tell(press.receiver, &PointerHandler::OnPointerDown, event);
    } else if (touch.phase == TouchPhase::Moved) {
      press.travelled = press.travelled || IsDragLong(event.position - press.position);
      if (!press.dragged) TryToDrag(press, event);
      if (press.dragged) press.dragged->OnDrag(event);
    } else if (touch.IsOver()) {
      // The stored press is emptied before the handlers run. A cancelled touch passes no node,
      // which matches no receiver, so nothing is clicked.
      Lift(std::exchange(press, {}), touch.phase == TouchPhase::Ended ? under : nullptr, event);
    }
  }

  static bool IsDragLong(Vec2 way) { return glm::length(way) >= display::Dpi() * kDragThresholdInches; }

  static void TryToDrag(Press& press, const PointerEvent& event) {
    const Vec2 way = event.position - press.position;
    if (!IsDragLong(way)) return;
    // The nearest handler that wants this direction wins. If none does, the press goes on, and the
    // next move asks again with the whole way since the press.
    for (const Ref<DragHandler>& handler : DragHandlersOver(press.hit)) {
      if (!handler->WantsDrag(math::Normalized(way))) continue;
      // With the receiver cleared, Lift has nobody to tell, so a drag never ends in a click.
      Tell(std::exchange(press.receiver, nullptr), &PointerHandler::OnPointerUp, event);
      press.dragged = handler;
      return handler->OnDragBegan(event);
    }
  }

  static void Lift(const Press& press, Ref<Node> under, const PointerEvent& event) {
    if (press.dragged) press.dragged->OnDragEnded(event);
    // Decided before OnPointerUp, whose handlers may change the tree.
    const bool clicked = ui::PressReceiver(under) == press.receiver && !(press.onWorld && press.travelled);
    Tell(press.receiver, &PointerHandler::OnPointerUp, event);
    if (clicked) Tell(press.receiver, &PointerHandler::OnPointerClick, event);
  }

  std::map<int, Press> _presses;
  std::set<int> _overInterface;
  // Declared last, so it is destroyed first, while the members that Update uses still exist.
  Subscription _tick = frame::On(Phase::Pointers, [this] { Update(); });
};

}  // namespace

// The one activated last takes the place of the one before; ColliderAt checks that it is still
// live.
void ColliderPointerInput::OnActivated() { Global<Pointers>().colliderInput = this; }

namespace ui {

bool IsPointerOver(int fingerId) { return Global<Pointers>().IsOverInterface(fingerId); }

Ref<Node> PressReceiver(Ref<Node> hit) {
  while (hit && LiveHandlers<PointerHandler>(hit).empty()) hit = hit->Parent();
  return hit;
}

void ListenToPointers() { Global<Pointers>(); }

}  // namespace ui
