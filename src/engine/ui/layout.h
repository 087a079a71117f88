#pragma once

#include <vector>

#include "engine/ui/ui_rect.h"

// What a child asks of its parent's row or column. Without one, a child keeps the size that it has.
class LayoutElement : public UiElement {
 public:
  struct Wishes {
    Vec2 minimum{0};
    Vec2 preferred{-1};  // Below 0, the child's own size.
    // Along the line, its share of the room left over; across it, above 0 takes the whole breadth.
    Vec2 flexible{0};
    bool ignored = false;  // The layout leaves it where it is.
  };

  const Wishes& Get() const { return _wishes; }
  Wishes& Edit();

 private:
  Wishes _wishes;
};

// Places the children that are switched on and have a rectangle. It works only after something changed,
// and pays no heed to their scale or rotation, so those are free to be animated.
class LayoutGroup : public UiElement {
 public:
  struct Options {
    Insets padding;
    Vec2 spacing{0};
    Vec2 alignment = anchor::Center;
    // The node's own rectangle shrinks or grows to hold the children.
    bool fitsWidth = false;
    bool fitsHeight = false;
  };

  const Options& Get() const { return _options; }
  Options& Edit();

  void OnActivated() override { RequestLayout(); }
  void OnChildrenChanged() override { RequestLayout(); }
  void OnRectChanged() override { RequestLayout(); }
  void OnChildRectChanged() override { RequestLayout(); }

 protected:
  struct Item {
    UiRect* rect;
    LayoutElement::Wishes wishes;
  };

  virtual void Arrange(const std::vector<Item>& items) = 0;
  // Fits the rectangle to content of that size where the options say so; answers the room inside the padding.
  Rect FitAround(Vec2 content);
  static void Place(UiRect& child, const Rect& place);

 private:
  void UpdateLayout() final;

  Options _options;
};

// A row from left to right, or a column from top to bottom.
class LinearLayout : public LayoutGroup {
 public:
  enum class Direction { Row, Column };

  explicit LinearLayout(Direction direction) : _direction(direction) {}
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction) {
    _direction = direction;
    RequestLayout();
  }

 private:
  void Arrange(const std::vector<Item>& items) override;

  Direction _direction;
};

// Cells of one size, in rows from the top left. A last row that is not full is aligned like the whole.
class GridLayout : public LayoutGroup {
 public:
  GridLayout(int columns, Vec2 cellSize) : _columns(std::max(columns, 1)), _cellSize(cellSize) {}

 private:
  void Arrange(const std::vector<Item>& items) override;

  int _columns;
  Vec2 _cellSize;
};
