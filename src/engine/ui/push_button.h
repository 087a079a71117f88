#pragma once

#include "engine/async/event.h"
#include "engine/async/reactive.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

// Makes its rectangle clickable. It has no look of its own.
class PushButton : public UiElement, public PointerHandler {
 public:
  // One that is not interactable still stops pointers.
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  // A listener of Clicked that lasts until RemoveAllListeners, or as long as the button.
  void AddListener(Action listener) { _listeners.Add(Clicked.Subscribe(std::move(listener))); }
  void RemoveAllListeners() { _listeners.Clear(); }
  // Every click with its pointer, interactable or not. Subscribe to it while the button lives.
  Observable<PointerEvent> PointerClicks();
  bool HasPointerClickObservers() const { return _pointerClicked.HasSubscribers(); }

  bool TakesPointer() const override { return true; }
  Rect PointerArea() const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDeactivated() override { Pressed.SetValue(false); }

  // A click while it is interactable; fire it to simulate one.
  Event<> Clicked;
  Property<bool> Pressed;
  // A smaller button is still hit over this much, around its middle.
  float minimumHitSize = 0;
  // Whether all below it is drawn grey while it is not interactable.
  bool greysOut = true;

 private:
  Event<PointerEvent> _pointerClicked;
  SubscriptionGroup _listeners;
  bool _interactable = true;
};
