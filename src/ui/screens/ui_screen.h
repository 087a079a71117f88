#pragma once

#include <functional>
#include <string>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"
#include "ui/screens/ui_transition_def.h"

class Canvas;
class CanvasGroup;

namespace look {
struct PopupParts;
}

namespace UiPackage {

// The base of every screen and popup. Its template is registered under the simple name of its class, and it
// is shown, stacked and closed through UiSystem.
class UiScreen : public Component {
 public:
  // From its creation until it is closed or another screen is stacked above it.
  bool IsReady() const { return _isScreenReady; }
  bool IsShown() const;
  bool IsVisible() const { return IsShown(); }
  const UiTransitionDefs& Transitions() const { return _transitions; }
  bool UsesBlackAlphaBackground() const { return _usesBlackAlphaBackground; }
  bool HiddenByOthers() const { return _hiddenByOthers; }
  bool IsCached() const { return _isCached; }
  int SortingOrder() const { return std::max(_overrideSortingLayer, 0); }

  // The screen system's steps; each ends in the hook of that name.
  void InitCanvas();
  void Show();
  void Hide();
  void Remove();
  void CloseScreen();
  void Focused();
  void Unfocused(UiScreen& topScreen);
  void UpdateScreen();

  // With input off, pointers pass through the screen.
  void EnableInput();
  void DisableInput();
  // Hides the screen for a moment, without any hook.
  void ActiveCanvas(bool enabled);
  float GetAlpha() const;
  void SetAlpha(float alpha);
  // Takes effect at the next Show.
  void SetSortingLayer(int order) { _overrideSortingLayer = order; }
  // Called at every removal, of a cached screen too. Dropping the subscription unregisters it.
  Subscription RegisterOnDestroyListener(std::function<void(UiScreen&)> listener);

  // An override calls these.
  void OnStarted() override { _isScreenReady = true; }
  void OnActivated() override { _isScreenReady = true; }

 protected:
  // For Build: the kit's popup, fading in and out over the shared dark background.
  look::PopupParts BuildPopup(Node& root, std::string titleTerm);
  look::PopupParts BuildPopup(Node& root, std::string titleTerm, Color ribbonColor);
  // For Build, of a screen that is laid out by hand.
  void AddFadeTransition(float seconds = 0.16f);

  virtual void OnInitCanvas() {}
  // Every frame while it is shown.
  virtual void OnUpdate() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  // Before the closing transition; a screen that is removed at once does not get it.
  virtual void OnClose() {}
  virtual void OnFocused() {}
  virtual void OnUnfocused(UiScreen& /*topScreen*/) {}
  virtual void OnRemove() {}

  // Set in the template.
  bool playSounds = true;
  bool autoManageInteraction = true;
  UiTransitionDefs _transitions;
  bool _usesBlackAlphaBackground = false;
  bool _hiddenByOthers = false;
  int _overrideSortingLayer = -1;
  // A cached screen is shown again without its caller's init action.
  bool _isCached = false;

 private:
  Task<> ChangeSorting(bool overrideSorting);

  Ref<Canvas> _screenCanvas;
  Ref<CanvasGroup> _screenCanvasGroup;
  bool _isScreenReady = false;
  Event<UiScreen&> _onDestroyListeners;
};

// The dark background that popups share. It is never on the stack.
class UiScreenBackground : public UiScreen {
 public:
  void Build(Node& root);

  void IncreaseScreenUsage() { ++_screenCounter; }
  void DecreaseScreenUsage() { --_screenCounter; }
  bool IsUsedByAnyScreen() const { return _screenCounter > 0; }

 private:
  int _screenCounter = 0;
};

}  // namespace UiPackage
