/*
 * Scrolls content by moving its node, and shows long lists with few rows. The content's node
 * itself holds the scroll position: Offset reads it back and MoveTo changes it. A drag moves it at
 * once, while glides and coasting advance in OnLateFrame, which also measures the drag's speed for
 * Coast to go on with. RecyclingList reads the offset of the view on its own node, and moves rows
 * between those shown and the spare ones.
 */
#include "engine/ui/scroll_view.h"

#include "engine/engine.h"

namespace {

constexpr float kWheelStep = 160;
// Per second.
constexpr float kFriction = 3;
constexpr float kSpringBack = 14;
// How much of a drag past the end still moves the content.
constexpr float kOverdrag = 0.35f;
constexpr float kRestSpeed = 8;

}  // namespace

Vec2 ScrollView::Offset() const {
  const Rect view = GetRect().LocalRect();
  const Rect content = _content->LocalRect();
  const Vec2 origin(_content->GetNode().LocalPosition());
  // The y axis points up: the content's top at 420 and the view's top at 300 give 120.
  return {view.x - (origin.x + content.x), origin.y + content.Max().y - view.Max().y};
}

Vec2 ScrollView::MaxOffset() const { return glm::max(_content->Size() - GetRect().Size(), 0.f); }

void ScrollView::SetOffset(Vec2 offset) {
  // The limits come from the sizes, so a pending layout has to be done first.
  ui::UpdateLayout();
  StopMovement();
  MoveTo(Limited(offset));
}

void ScrollView::ScrollTo(const UiRect& target, float seconds) {
  ui::UpdateLayout();
  const Vec2 away =
      Vec2(GetNode().InverseTransformPoint(target.WorldPoint())) - GetRect().LocalRect().Center();
  GlideTo(Offset() + Vec2(away.x, -away.y), seconds);
}

void ScrollView::GlideTo(Vec2 offset, float seconds) {
  if (seconds <= 0) return SetOffset(offset);
  StopMovement();
  _glide = Glide{Offset(), Limited(offset), seconds};
}

void ScrollView::StopMovement() {
  _velocity = Vec2(0);
  _glide.reset();
}

bool ScrollView::WantsDrag(Vec2 direction) const {
  return std::abs(direction.x) > std::abs(direction.y) ? horizontal : vertical;
}

void ScrollView::OnDragBegan(const PointerEvent& event) {
  _dragger = event.pointerId;
  _dragStartPoint = GetRect().ScreenToLocal(event.position).value_or(Vec2(0));
  _dragStartOffset = Offset();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (_dragger != event.pointerId) return;
  // Measured from where the drag began, not summed up per frame, so what an end holds back is not
  // lost when the finger returns.
  const Vec2 way = GetRect().ScreenToLocal(event.position).value_or(_dragStartPoint) - _dragStartPoint;
  const Vec2 wanted = _dragStartOffset + Vec2(-way.x, way.y);
  // With the end at 500, a finger that asks for 600 gets 535.
  MoveTo(math::Lerp(Limited(wanted), wanted, kOverdrag));
}

void ScrollView::OnDragEnded(const PointerEvent& event) {
  if (_dragger == event.pointerId) _dragger.reset();
}

void ScrollView::OnWheel(float notches) {
  // A notch during a glide adds to its target, not to the place reached so far, so quick notches
  // add up.
  GlideTo((_glide ? _glide->to : Offset()) - notches * kWheelStep, 0.15f);
}

void ScrollView::OnLateFrame() {
  const float delta = std::min(frame::RealDelta(), 0.1f);
  if (!_content || delta <= 0) return;
  if (_dragger) {
    _velocity = math::Lerp(_velocity, (Offset() - _lastOffset) / delta, 15 * delta);
  } else {
    _glide ? AdvanceGlide(delta) : Coast(delta);
  }
  if (std::exchange(_lastOffset, Offset()) != Offset()) Scrolled.Fire(Offset());
}

void ScrollView::OnDeactivated() {
  _dragger.reset();
  StopMovement();
}

Vec2 ScrollView::Limited(Vec2 offset) const { return glm::clamp(offset, Vec2(0), MaxOffset()); }

void ScrollView::MoveTo(Vec2 offset) {
  const Vec2 change = offset - Offset();
  Node& content = _content->GetNode();
  content.SetLocalPosition(content.LocalPosition() +
                           Vec3(horizontal ? -change.x : 0, vertical ? change.y : 0, 0));
}

void ScrollView::AdvanceGlide(float delta) {
  _glide->elapsed += delta;
  const float left = 1 - math::Clamp01(_glide->elapsed / _glide->seconds);
  // Quick at first, then slowing: at half time `left * left` is a quarter, so three quarters of
  // the way is done.
  MoveTo(math::Lerp(_glide->to, _glide->from, left * left));
  if (left <= 0) _glide.reset();
}

void ScrollView::Coast(float delta) {
  const Vec2 offset = Offset() + _velocity * delta;
  // A locked direction has no excess, as MoveTo could not bring it back.
  const Vec2 excess = (offset - Limited(offset)) * Vec2(horizontal, vertical);
  const bool pastEnd = glm::length(excess) > 0.5f;
  if (!pastEnd && _velocity == Vec2(0)) return;
  _velocity *= std::exp(-(pastEnd ? 2 * kSpringBack : kFriction) * delta);
  if (glm::length(_velocity) < kRestSpeed) _velocity = Vec2(0);
  // In a sixtieth of a second, 100 past the end shrinks to about 79.
  MoveTo(Limited(offset) + excess * std::exp(-kSpringBack * delta));
}

ScrollView& RecyclingList::View() const { return *GetNode().Get<ScrollView>(); }

void RecyclingList::SetCount(int count) {
  _count = count;
  // Puts every row aside, so that those in view are bound again even if their index stays.
  KeepOnlyRows(0, 0);
  View().Content()->SetHeight(std::max(float(count) * (rowHeight + spacing) - spacing, 0.f));
  ShowRowsInView();
}

Ref<Node> RecyclingList::RowOf(int index) const {
  const auto found = _rows.find(index);
  return found == _rows.end() ? nullptr : found->second;
}

void RecyclingList::ScrollTo(int index, float seconds) {
  View().GlideTo({0, float(index) * (rowHeight + spacing) + (rowHeight - GetRect().Height()) / 2}, seconds);
  // Without a glide the view has already jumped, so RowOf finds the row right after the call.
  ShowRowsInView();
}

void RecyclingList::ShowRowsInView() {
  const float pitch = rowHeight + spacing;
  const float top = View().Offset().y;
  const int first = std::max(math::FloorToInt(top / pitch), 0);
  const int end = std::min(math::CeilToInt((top + GetRect().Height()) / pitch), _count);
  // A pitch of 140, a top of 300 and a height of 700 give rows 2 to 7. Rows that left are put
  // aside first, so that TakeRow can use them for the new ones.
  KeepOnlyRows(first, end);
  for (int index = first; index < end; ++index) {
    if (_rows.contains(index)) continue;
    Node& row = TakeRow();
    _rows[index] = row;
    UiRect::Of(row).SetAnchoredPosition({0, -float(index) * pitch});
    row.SetActive(true);
    bindRow(row, index);
  }
}

void RecyclingList::KeepOnlyRows(int first, int end) {
  std::erase_if(_rows, [&](const auto& entry) {
    const auto& [index, row] = entry;
    if (index >= first && index < end) return false;
    CallIfSet(unbindRow, *row);
    row->SetActive(false);
    _spareRows.push_back(row);
    return true;
  });
}

Node& RecyclingList::TakeRow() {
  if (_spareRows.empty()) {
    return View().Content()->GetNode().AddChild("Row", [this](Node& row) {
      UiRect::Of(row)
          .SetPivot(anchor::Top)
          .SetAnchors(anchor::TopLeft, anchor::TopRight)
          .SetSizeDelta({0, rowHeight});
      buildRow(row);
    });
  }
  Node& row = *_spareRows.back();
  _spareRows.pop_back();
  return row;
}
