#pragma once

#include "engine/base/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_rect.h"

// Draws the graphics and renderers below it in tree order, and lets pointers reach them. Disabling it
// hides them all, nested canvases included. A root canvas with a camera fills that camera's view and is
// kWidth units wide; one without stands in the world where its node is.
class Canvas : public Drawable {
 public:
  static constexpr float kWidth = 1080;
  static constexpr float kMinHeight = 1920;

  // For a root canvas. The camera draws it whatever its layer mask says.
  void SetCamera(Ref<Camera> camera, float planeDistance = 100);
  // A root canvas scales with the screen so that it is kWidth units wide (or kMinHeight high) whatever the
  // window; unscaled, a unit is a pixel, as on a screen of exactly that size.
  void SetScalesWithScreen(bool scales) { _scalesWithScreen = scales; }
  bool ScalesWithScreen() const { return _scalesWithScreen; }
  // The root's camera; the main camera for a canvas in the world.
  Ref<Camera> GetCamera() const;
  Canvas& Root() const;
  bool IsInWorld() const { return !Root()._followsCamera; }
  // False while it, or a canvas above it, is disabled or inactive.
  bool IsShown() const;

  // A nested canvas that overrides sorting leaves the tree order, and the masks above it. All the root
  // and overriding canvases of a camera are drawn and hit-tested by their SortingOrder, then in tree order.
  bool OverridesSorting() const { return _overridesSorting; }
  void SetOverrideSorting(bool overrides) { _overridesSorting = overrides; }

  void Draw(Painter& painter) const override;
  bool IsSeenBy(const Camera& camera) const override;
  bool DrawsDescendants() const override { return true; }

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void FitToCamera();

  Ref<Camera> _camera;
  Subscription _fitting;
  float _planeDistance = 100;
  bool _followsCamera = false;
  bool _overridesSorting = false;
  bool _scalesWithScreen = true;
};

// Fades, greys or switches off all that is on and below its node.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }

  float alpha = 1;
  float grayscale = 0;
  // Off, pointers pass through to whatever lies behind. Alpha has no say in this.
  bool receivesInput = true;
};

// Cuts what is below its node to the node's rectangle, for drawing and for pointers.
class Mask : public UiElement {};

// Stops pointers over its rectangle, and draws nothing.
class HitArea : public UiElement {
 public:
  bool TakesPointer() const override { return true; }
};

// Has its node drawn before its parent's own graphics: for rays and glows.
class BehindParent : public Component {};
