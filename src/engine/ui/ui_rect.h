#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Camera;

// Places in a rectangle, as fractions of it: for anchors, pivots and alignment.
namespace anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace anchor

struct Insets {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  static Insets All(float by) { return {by, by, by, by}; }
  Vec2 Total() const { return {left + right, bottom + top}; }
};

// The rectangle of an interface node, in canvas units, with its pivot at the node's origin. It starts
// 100 by 100 in its parent's middle. The node's local position and the anchored position are two views
// of one value, so either may be set or animated. Changes reach the children at once.
class UiRect : public Component {
 public:
  // The node's rectangle, added if it has none.
  static UiRect& Of(Node& node);

  // The anchors are fractions of the parent's rectangle; where they differ, this one stretches with it.
  // Setting them, or the pivot, keeps the anchored position and the size delta.
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  UiRect& SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _pivot; }
  UiRect& SetPivot(Vec2 pivot);
  // Of the pivot, from the anchors.
  Vec2 AnchoredPosition() const;
  UiRect& SetAnchoredPosition(Vec2 position);
  // How much larger it is than the box between the anchors.
  Vec2 SizeDelta() const { return _sizeDelta; }
  UiRect& SetSizeDelta(Vec2 delta);

  Vec2 Size() const { return _size; }
  float Width() const { return _size.x; }
  float Height() const { return _size.y; }
  UiRect& SetSize(Vec2 size) { return SetSizeDelta(size - AnchorSpan()); }
  UiRect& SetWidth(float width);
  UiRect& SetHeight(float height);

  // Puts the anchors and the pivot at one place: Pin(anchor::TopRight, {-20, -20}).
  UiRect& Pin(Vec2 place, Vec2 offset = {});
  // Stretches over the parent.
  UiRect& Fill(Insets insets = {});

  // In the node's own space.
  Rect LocalRect() const { return Rect::FromCorners(-_pivot * _size, (1.f - _pivot) * _size); }
  // A place in the rectangle, in the world.
  Vec3 WorldPoint(Vec2 place = anchor::Center) const;
  // The camera of its canvas; null outside one, and then the conversions below give nothing.
  Ref<Camera> GetCamera() const;
  // Its bounds in screen pixels.
  Rect ScreenRect() const;
  // Where a screen point meets the rectangle's plane.
  std::optional<Vec3> ScreenToWorld(Vec2 screen) const;
  std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  void OnCreated() override { Refresh(); }
  void OnParentChanged() override;

 private:
  Rect ParentRect() const;
  Vec2 AnchorSpan() const;
  Vec2 AnchorPoint(const Rect& parent) const;
  void Refresh();
  void AnnounceChange();

  Vec2 _anchorMin = anchor::Center;
  Vec2 _anchorMax = anchor::Center;
  Vec2 _pivot = anchor::Center;
  Vec2 _sizeDelta{100};
  Vec2 _size{100};
  Rect _announced;
  Vec2 _anchorPoint{0};  // In the parent's space.
  Vec2 _placedAt{0};     // The local position that this class last gave the node.
};

// A component of the interface: it has its node's rectangle, and may take part in layout and hit-testing.
class UiElement : public Component {
 public:
  UiRect& GetRect() const;

  // Whether a pointer stops here, and over which part of the node's own space.
  virtual bool TakesPointer() const { return false; }
  virtual Rect PointerArea() const { return GetRect().LocalRect(); }

  // The node's rectangle has a new size or pivot; one of its children's has.
  virtual void OnRectChanged() {}
  virtual void OnChildRectChanged() {}

 protected:
  // Asks for one call of `UpdateLayout` in the next layout pass.
  void RequestLayout();
  virtual void UpdateLayout() {}

 private:
  friend class LayoutQueue;

  mutable Ref<UiRect> _rect;
  bool _layoutRequested = false;
};

namespace ui {

// Does the pending layout now, for code that needs sizes or places before the frame's layout phase.
void UpdateLayout();

}  // namespace ui
