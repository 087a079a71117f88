#pragma once

#include <string>
#include <type_traits>

#include "engine/scene/node.h"
#include "engine/ui/ui.h"

namespace look {

// What the kit's builders return: an interface node, with chained calls to place it. It is for use while
// building; assign it to a Ref to keep it. It converts to Node& and to a Ref of the node or any component:
//   Ref<Label> _count = look::Text(row, "0").FontSize(60);
//   Ref<UiPackage::UiButton> _retry = look::Button(popup.footer, "Retry", look::Green, "ID_RETRY");
class Widget {
 public:
  // Gives the node a rectangle if it has none.
  Widget(Node& node) : _rect(&UiRect::Of(node)) {}

  Node& GetNode() const { return _rect->GetNode(); }
  UiRect& GetRect() const { return *_rect; }
  Node* operator->() const { return &GetNode(); }
  operator Node&() const { return GetNode(); }
  // A graphic is the first on or below the node; any other component is the node's own, added if missing.
  template <class T>
  operator Ref<T>() const {
    if constexpr (std::is_same_v<T, Node>) {
      return GetNode();
    } else if constexpr (std::is_base_of_v<Graphic, T>) {
      return GetNode().GetInChildren<T>(Search::All);
    } else if constexpr (std::is_default_constructible_v<T>) {
      return GetNode().GetOrAdd<T>();
    } else {
      return GetNode().Get<T>();
    }
  }
  template <class T>
  T& As() const {
    return *operator Ref<T>();
  }
  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return GetNode().Add<T>(std::forward<Args>(args)...);
  }

  // A side that is given no longer follows the content. Text then shrinks to stay inside.
  Widget Size(float width, float height) const { return Width(width).Height(height); }
  Widget Size(float side) const { return Size(side, side); }
  Widget Width(float width) const;
  Widget Height(float height) const;

  // These four place it by hand, and so take it out of its parent's row, column or grid.
  // The anchored position: from the parent's middle, unless it was pinned.
  Widget At(float x, float y) const;
  // Its own `place` on the parent's: Pin(anchor::TopRight, -20, -20) lies inside that corner.
  Widget Pin(Vec2 place, float x = 0, float y = 0) const;
  // Its middle on the parent's `place`, so that it straddles the edge.
  Widget Straddle(Vec2 place, float x = 0, float y = 0) const;
  Widget Fill(Insets insets = {}) const;
  Widget Fill(float inset) const { return Fill(Insets::All(inset)); }
  // A full-width strip of that height, at the parent's anchor::Top, Center or Bottom.
  Widget Strip(Vec2 place, float height, float y = 0) const;

  // In a row or column: takes a share of the width, or the height, that is left.
  Widget GrowWide(float share = 1) const;
  Widget GrowTall(float share = 1) const;

  // Makes any widget, a card say, lay out its children and fit around them.
  Widget AsRow(float spacing = 28) const;
  Widget AsColumn(float spacing = 28) const;
  // Of a row, column or grid.
  Widget Padding(Insets insets) const;
  Widget Padding(float all) const { return Padding(Insets::All(all)); }
  // Where the children of a layout, or the text of a label, sit: anchor::Left and so on.
  Widget Align(Vec2 place) const;

  Widget Named(std::string name) const;
  Widget Hidden() const;
  Widget Scale(float scale) const;
  Widget Rotate(float degrees) const;
  // The colour of its first graphic.
  Widget Tint(Color color) const;
  // Of its first label.
  Widget FontSize(float size) const;
  Widget Outline(Color color) const;
  // Stops pointers over its rectangle.
  Widget Blocking() const;
  // Makes any widget a button that squashes; name it for what it does.
  Widget Clickable() const;
  // As Clickable, with a listener that lasts as long as the widget.
  Widget OnClick(Action action) const;

 private:
  void LeaveLayout() const;

  UiRect* _rect;
};

}  // namespace look
