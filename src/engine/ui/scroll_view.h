#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/async/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

// Moves a child, the content, behind its own rectangle, by drag, wheel and inertia. Content that is
// pulled or placed past its end springs back. Give the node a Mask; disable the view to lock it.
class ScrollView : public UiElement, public PointerHandler, public DragHandler {
 public:
  Ref<UiRect> Content() const { return _content; }
  void SetContent(Ref<UiRect> content) { _content = content; }

  // How far the content has moved from showing its top left corner; both parts grow as one reads on.
  Vec2 Offset() const;
  Vec2 MaxOffset() const;
  // Keeps within the content, and stops any movement.
  void SetOffset(Vec2 offset);
  void ScrollToTop() { SetOffset({0, 0}); }
  // Brings something in the content as near to the middle as the ends allow.
  void ScrollTo(const UiRect& target, float seconds = 0);
  void GlideTo(Vec2 offset, float seconds);
  void StopMovement();
  bool IsDragging() const { return _dragger.has_value(); }

  bool TakesPointer() const override { return true; }
  bool WantsDrag(Vec2 direction) const override;
  void OnDragPossible() override { StopMovement(); }
  void OnDragBegan(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnded(const PointerEvent& event) override;
  void OnWheel(float notches) override;
  void OnLateFrame() override;
  void OnDeactivated() override;

  bool horizontal = false;
  bool vertical = true;
  // With the new offset, in each frame in which it changed.
  Event<Vec2> Scrolled;

 private:
  struct Glide {
    Vec2 from;
    Vec2 to;
    float seconds;
    float elapsed = 0;
  };

  Vec2 Limited(Vec2 offset) const;
  void MoveTo(Vec2 offset);
  void AdvanceGlide(float delta);
  void Coast(float delta);

  Ref<UiRect> _content;
  std::optional<int> _dragger;
  std::optional<Glide> _glide;
  Vec2 _dragStartPoint{0};
  Vec2 _dragStartOffset{0};
  Vec2 _velocity{0};
  Vec2 _lastOffset{0};
};

// On a vertical scroll view whose content has no layout: shows any number of equally high items with only
// as many rows as are in view.
class RecyclingList : public UiElement {
 public:
  int Count() const { return _count; }
  // Binds every row in view afresh, inside the call.
  void SetCount(int count);
  // Null while the item is out of view.
  Ref<Node> RowOf(int index) const;
  // Brings the item as near to the middle as the ends allow.
  void ScrollTo(int index, float seconds = 0);

  void OnLateFrame() override { ShowRowsInView(); }

  float rowHeight = 140;
  float spacing = 0;
  // Builds a new row, whose node already has its rectangle.
  std::function<void(Node& row)> buildRow;
  std::function<void(Node& row, int index)> bindRow;
  // Optional: the row is about to be put aside or to show another item.
  std::function<void(Node& row)> unbindRow;

 private:
  ScrollView& View() const;
  void ShowRowsInView();
  void KeepOnlyRows(int first, int end);
  Node& TakeRow();

  int _count = 0;
  std::map<int, Ref<Node>> _rows;
  std::vector<Ref<Node>> _spareRows;
};
