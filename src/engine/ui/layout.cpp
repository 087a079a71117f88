/*
 * Arranges a group's children in a line or a grid. A pass collects the children that take part,
 * works out the room they want, fits the group's own rectangle around it where asked, and only
 * then places them inside the padding. Y points up, so both layouts count down from the top edge.
 */
#include "engine/ui/layout.h"

#include "engine/scene/node.h"

LayoutElement::Wishes& LayoutElement::Edit() {
  const Ref<Node> parent = GetNode().Parent();
  if (const Ref<LayoutGroup> group = parent ? parent->Get<LayoutGroup>() : nullptr)
    group->OnChildrenChanged();
  return _wishes;
}

LayoutGroup::Options& LayoutGroup::Edit() {
  RequestLayout();
  return _options;
}

void LayoutGroup::UpdateLayout() {
  if (!IsEnabled()) return;
  std::vector<Item> items;
  for (const Ref<Node>& child : GetNode().Children()) {
    const Ref<UiRect> rect = child->Get<UiRect>();
    const Ref<LayoutElement> element = child->Get<LayoutElement>();
    const LayoutElement::Wishes wishes = element ? element->Get() : LayoutElement::Wishes{};
    // A child counts by its own switch, whether or not the group itself sits below an inactive
    // node.
    if (rect && child->IsActiveSelf() && !wishes.ignored) items.push_back({rect.Get(), wishes});
  }
  Arrange(items);
}

Rect LayoutGroup::FitAround(Vec2 content) {
  const Insets& padding = _options.padding;
  if (_options.fitsWidth) GetRect().SetWidth(content.x + padding.Total().x);
  if (_options.fitsHeight) GetRect().SetHeight(content.y + padding.Total().y);
  // Read after the resizing above. Content 100 wide with padding 10 and 20 makes the group 130 and
  // leaves 100 inside; a side that is not fitted may leave more or less than the content needs.
  const Rect whole = GetRect().LocalRect();
  return Rect::FromCorners(whole.Min() + Vec2(padding.left, padding.bottom),
                           whole.Max() - Vec2(padding.right, padding.top));
}

void LayoutGroup::Place(UiRect& child, const Rect& place) {
  // With both anchors at one point, the size delta is the size itself.
  child.SetAnchors(anchor::Center, anchor::Center).SetSizeDelta(place.Size());
  Node& node = child.GetNode();
  // The position is that of the pivot: a place from 100 to 300 with pivot 0.5 puts the node at
  // 200. Its depth is kept.
  node.SetLocalPosition({place.Min() + child.Pivot() * place.Size(), node.LocalPosition().z});
}

namespace {

// A flexible side starts from nothing, or it would keep whatever it was given last time.
Vec2 WantedSize(const UiRect& rect, const LayoutElement::Wishes& wishes) {
  Vec2 size = rect.Size();
  for (int axis : {0, 1}) {
    if (wishes.flexible[axis] > 0) size[axis] = 0;
    // A negative preference means none. A flexible side with preference 80 and minimum 100 starts
    // at 100.
    if (wishes.preferred[axis] >= 0) size[axis] = wishes.preferred[axis];
  }
  return glm::max(size, wishes.minimum);
}

}  // namespace

void LinearLayout::Arrange(const std::vector<Item>& items) {
  const int along = _direction == Direction::Row ? 0 : 1;
  const int across = 1 - along;
  const float spacing = Get().spacing[along];

  Vec2 content(0);
  float shares = 0;
  for (const Item& item : items) {
    const Vec2 size = WantedSize(*item.rect, item.wishes);
    content[along] += size[along] + (&item == &items.front() ? 0 : spacing);
    content[across] = std::max(content[across], size[across]);
    shares += item.wishes.flexible[along];
  }
  const Rect room = FitAround(content);
  const float spare = room.Size()[along] - content[along];
  // Spare room is shared by weight: 80 units over weights 1 and 3 give 20 and 60. When the content
  // is too long nothing shrinks.
  const float perShare = shares > 0 ? std::max(spare, 0.f) / shares : 0;
  // A column is used up from the top, so its alignment is turned round: y = 1 leads with nothing.
  const float lead = _direction == Direction::Row ? Get().alignment.x : 1 - Get().alignment.y;

  // Only what the shares did not take is left to align: 80 spare units, centred, start the line at
  // 40.
  float used = (spare - perShare * shares) * lead;
  for (const Item& item : items) {
    Vec2 size = WantedSize(*item.rect, item.wishes);
    size[along] += perShare * item.wishes.flexible[along];
    if (item.wishes.flexible[across] > 0) size[across] = room.Size()[across];
    Vec2 corner = room.Min() + (room.Size() - size) * Get().alignment;
    corner[along] = _direction == Direction::Row ? room.x + used : room.Max().y - used - size.y;
    Place(*item.rect, {corner.x, corner.y, size.x, size.y});
    used += size[along] + spacing;
  }
}

void GridLayout::Arrange(const std::vector<Item>& items) {
  const int count = int(items.size());
  const Vec2 pitch = _cellSize + Get().spacing;
  const auto extent = [&](int columns, int rows) {
    // Takes off the spacing after the last cell: three cells of 100 with spacing 10 give 320. An
    // empty grid gives 0, not a negative size.
    return glm::max(pitch * Vec2(columns, rows) - Get().spacing, 0.f);
  };
  // Rows are rounded up: 7 items in 3 columns take 9 / 3 = 3. The column count must be at least 1.
  const Vec2 content = extent(std::min(count, _columns), (count + _columns - 1) / _columns);
  const Rect room = FitAround(content);
  const float top = room.y + (room.height - content.y) * Get().alignment.y + content.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / _columns;
    // Each row is aligned by its own width, so a single last cell of 100 in a room of 320,
    // centred, starts at 110.
    const float rowWidth = extent(std::min(count - row * _columns, _columns), 1).x;
    const float left = room.x + (room.width - rowWidth) * Get().alignment.x;
    Place(*items[i].rect, {left + pitch.x * float(i % _columns), top - pitch.y * float(row) - _cellSize.y,
                           _cellSize.x, _cellSize.y});
  }
}
