#pragma once

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

class Camera;
class Painter;

// A component that cameras draw while it is active and enabled: a renderer, or a canvas.
// A subclass that overrides `OnActivated` or `OnDeactivated` calls the base.
class Drawable : public Component {
 public:
  // Among blended things a higher order covers a lower one, whatever their distances.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // The painter arrives with this node's transform. Must not change the game's state.
  virtual void Draw(Painter& painter) const = 0;
  // By default, whether the camera's layer mask has this node's layer.
  virtual bool IsSeenBy(const Camera& camera) const;
  // True for a canvas: cameras then leave the renderers on and below its node alone, and it passes each
  // to `Painter::DrawRenderer` between its graphics.
  virtual bool DrawsDescendants() const { return false; }

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  int _sortingOrder = 0;
  uint64_t _serial = 0;
};

// Something with a place in the world, a material and shader values of its own.
class Renderer : public Drawable {
 public:
  // Null on sprites, text, lines, trails and particles that have their stock look.
  const Material& GetMaterial() const { return _material; }
  void SetMaterial(Material material) { _material = std::move(material); }
  // Swaps the material for a copy that only this renderer has, once. It costs a draw call: prefer `Values`.
  const Material& OwnMaterial();

  // Override the material's values for this renderer alone.
  ShaderValues& Values() { return _values; }
  const ShaderValues& Values() const { return _values; }

  virtual Bounds WorldBounds() const = 0;

  // A shadow is drawn only while the quality has shadows.
  bool IsShadow() const { return _shadow; }
  void SetShadow(bool shadow) { _shadow = shadow; }

 private:
  bool _shadow = false;
  Material _material;
  Material _ownMaterial;
  ShaderValues _values;
};
