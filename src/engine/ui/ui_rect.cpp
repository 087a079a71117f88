/*
 * Works out an interface rectangle from its parent's rectangle, its anchors, its pivot and its
 * size delta. A change of anchors, pivot or size goes through Refresh, which moves the node if its
 * anchor point has shifted. If the local rectangle differs from the last one announced, Refresh
 * updates the child rectangles, then tells the elements of this node and of its parent. Elements
 * that ask for layout wait in one shared queue, run in the layout phase or by ui::UpdateLayout.
 */
#include "engine/ui/ui_rect.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

// The elements that asked for layout. One may ask again while the queue runs, which goes on until all is
// still.
class LayoutQueue {
 public:
  void Add(UiElement& element) { _waiting.emplace_back(element); }

  void Run() {
    // A call made from inside an element's UpdateLayout returns here at once; the outer loop picks
    // up whatever was added.
    if (std::exchange(_running, true)) return;
    for (int pass = 0; pass < kMostPasses && !_waiting.empty(); ++pass) {
      // The batch is taken out of the queue first, so an element that asks during the loop goes
      // into the next pass and does not disturb this iteration. After 64 passes the rest wait for
      // the next run.
      for (const Ref<UiElement>& element : std::exchange(_waiting, {})) {
        if (!element) continue;
        // Lowered before the call, so that the element can ask again from its own UpdateLayout.
        element->_layoutRequested = false;
        Guarded([&] { element->UpdateLayout(); });
      }
    }
    _running = false;
  }

 private:
  static constexpr int kMostPasses = 64;

  std::vector<Ref<UiElement>> _waiting;
  bool _running = false;
  Subscription _tick = frame::On(Phase::Layout, [this] { Run(); });
};

UiRect& UiRect::Of(Node& node) {
  if (const Ref<UiRect> existing = node.Get<UiRect>()) return *existing;
  UiRect& rect = node.Add<UiRect>();
  rect.Refresh();
  return rect;
}

UiRect& UiRect::SetAnchors(Vec2 min, Vec2 max) {
  _anchorMin = min;
  _anchorMax = max;
  Refresh();
  return *this;
}

UiRect& UiRect::SetPivot(Vec2 pivot) {
  _pivot = pivot;
  Refresh();
  return *this;
}

Vec2 UiRect::AnchoredPosition() const { return Vec2(GetNode().LocalPosition()) - _anchorPoint; }

UiRect& UiRect::SetAnchoredPosition(Vec2 position) {
  // Remembered so that OnParentChanged can tell a node that still stands where this class put it
  // from one that was moved.
  _placedAt = _anchorPoint + position;
  GetNode().SetLocalPosition({_placedAt, GetNode().LocalPosition().z});
  return *this;
}

UiRect& UiRect::SetSizeDelta(Vec2 delta) {
  if (std::exchange(_sizeDelta, delta) != delta) Refresh();
  return *this;
}

// Size is the anchor span plus the delta: with anchors 0 and 1 in a parent 200 wide, a width of
// 150 stores a delta of -50.
UiRect& UiRect::SetWidth(float width) { return SetSizeDelta({width - AnchorSpan().x, _sizeDelta.y}); }

UiRect& UiRect::SetHeight(float height) { return SetSizeDelta({_sizeDelta.x, height - AnchorSpan().y}); }

UiRect& UiRect::Pin(Vec2 place, Vec2 offset) {
  // With both anchors at one point the span is zero, so the delta alone must hold the present
  // size.
  _sizeDelta = _size;
  _pivot = place;
  return SetAnchors(place, place).SetAnchoredPosition(offset);
}

UiRect& UiRect::Fill(Insets insets) {
  // In a parent 200 wide with a central pivot, insets of 10 left and 30 right give a delta of -40
  // and an offset of -10: the width is 160, from -90 to 70.
  _sizeDelta = -insets.Total();
  _pivot = anchor::Center;
  return SetAnchors(anchor::BottomLeft, anchor::TopRight)
      .SetAnchoredPosition(Vec2(insets.left - insets.right, insets.bottom - insets.top) / 2.f);
}

Vec3 UiRect::WorldPoint(Vec2 place) const { return GetNode().TransformPoint({(place - _pivot) * _size, 0}); }

Ref<Camera> UiRect::GetCamera() const {
  const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>();
  return canvas ? canvas->GetCamera() : nullptr;
}

Rect UiRect::ScreenRect() const {
  const Ref<Camera> camera = GetCamera();
  if (!camera) return {};
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  // Rotation or perspective can put any corner outermost on the screen, so all four are projected.
  for (Vec2 corner : {anchor::BottomLeft, anchor::BottomRight, anchor::TopLeft, anchor::TopRight}) {
    const Vec2 point(camera->WorldToScreen(WorldPoint(corner)));
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

std::optional<Vec3> UiRect::ScreenToWorld(Vec2 screen) const {
  const Ref<Camera> camera = GetCamera();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenToRay(screen);
  const std::optional<float> distance = ray.DistanceToPlane(GetNode().Position(), GetNode().Forward());
  return distance ? std::optional(ray.At(*distance)) : std::nullopt;
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screen) const {
  const std::optional<Vec3> world = ScreenToWorld(screen);
  const Vec3 scale = GetNode().WorldScale();
  // A flattened node has no inverse transform to map the point with.
  if (!world || scale.x == 0 || scale.y == 0) return std::nullopt;
  return Vec2(GetNode().InverseTransformPoint(*world));
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  const std::optional<Vec2> local = ScreenToLocal(screen);
  return local && LocalRect().Contains(*local);
}

// A node that was moved so as to keep its place in the world stays there; any other keeps its anchored
// position.
void UiRect::OnParentChanged() {
  // Taking the new parent's anchor point here makes Refresh find it unchanged and leave the node
  // where it is. Otherwise Refresh still holds the old point and moves the node to keep its
  // offset.
  if (Vec2(GetNode().LocalPosition()) != _placedAt) _anchorPoint = AnchorPoint(ParentRect());
  Refresh();
}

Rect UiRect::ParentRect() const {
  const Ref<Node> parent = GetNode().Parent();
  const Ref<UiRect> rect = parent ? parent->Get<UiRect>() : nullptr;
  return rect ? rect->LocalRect() : Rect{};
}

Vec2 UiRect::AnchorSpan() const { return ParentRect().Size() * (_anchorMax - _anchorMin); }

Vec2 UiRect::AnchorPoint(const Rect& parent) const {
  // The pivot chooses the point between the anchors: across a parent from -100 to 100, anchors
  // 0.25 and 0.75 give 0 for a pivot of 0.5, and -50 for a pivot of 0.
  return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void UiRect::Refresh() {
  // Read before the anchor point is replaced, since it is measured from the old one. With an
  // offset of -20 from an anchor point that goes from 100 to 150, the node goes from 80 to 130.
  const Vec2 anchored = AnchoredPosition();
  const Vec2 anchorPoint = AnchorPoint(ParentRect());
  if (std::exchange(_anchorPoint, anchorPoint) != anchorPoint) SetAnchoredPosition(anchored);
  _size = AnchorSpan() + _sizeDelta;
  // Stored before the announcement, so a Refresh that comes back here from a listener compares
  // with the new rectangle. A mere move announces nothing.
  if (std::exchange(_announced, LocalRect()) != LocalRect()) AnnounceChange();
}

void UiRect::AnnounceChange() {
  const Node& node = GetNode();
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (const Ref<UiRect> child = node.Child(i).Get<UiRect>()) child->Refresh();
  }
  for (const Ref<UiElement>& element : node.GetAll<UiElement>()) element->OnRectChanged();
  if (!node.Parent()) return;
  for (const Ref<UiElement>& element : node.Parent()->GetAll<UiElement>()) element->OnChildRectChanged();
}

UiRect& UiElement::GetRect() const {
  if (!_rect) _rect = UiRect::Of(GetNode());
  return *_rect;
}

void UiElement::RequestLayout() {
  // The flag keeps an element in the queue once, however often it asks before its turn.
  if (!std::exchange(_layoutRequested, true)) Global<LayoutQueue>().Add(*this);
}

void ui::UpdateLayout() { Global<LayoutQueue>().Run(); }
