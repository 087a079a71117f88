/*
 * Carries out the chained calls that size, place and style an interface node. A Widget holds only
 * a pointer to the node's rectangle, so the copies returned along a chain all act on the same
 * node. Settings land on components of the node, which As adds where they are missing. Order
 * matters in places: a row or column turns content fitting on, and a fixed size turns it off
 * again.
 */
#include "look/widget.h"

#include "engine/ui/ui.h"
#include "look/theme.h"
#include "look/widget_behaviours.h"

namespace look {
namespace {

// A side that still fits its content would be sized by the layout or the label, over the value the
// caller gives. A label is changed only if it fits this very side.
void StopFitting(Node& node, TextFit side) {
  if (const Ref<LayoutGroup> group = node.Get<LayoutGroup>()) {
    (side == TextFit::Width ? group->Edit().fitsWidth : group->Edit().fitsHeight) = false;
  }
  if (const Ref<Label> label = node.Get<Label>(); label && label->Fit() == side) label->SetFit(TextFit::None);
}

// A widget that is a line already, a bubble say, turns into the new one and keeps its padding: two lines on
// one node would each place the children their own way and undo each other at every pass, for ever.
void MakeLine(Node& node, LinearLayout::Direction direction, float spacing) {
  const Ref<LinearLayout> existing = node.Get<LinearLayout>();
  LinearLayout& line = existing ? *existing : node.Add<LinearLayout>(direction);
  line.SetDirection(direction);
  LayoutGroup::Options& options = line.Edit();
  options.spacing = Vec2(spacing);
  // This undoes an earlier Width or Height, so a fixed size has to be set after AsRow or AsColumn.
  options.fitsWidth = options.fitsHeight = true;
}

}  // namespace

Widget Widget::Width(float width) const {
  StopFitting(GetNode(), TextFit::Width);
  _rect->SetWidth(width);
  return *this;
}

Widget Widget::Height(float height) const {
  StopFitting(GetNode(), TextFit::Height);
  _rect->SetHeight(height);
  return *this;
}

// Looks at the parent as it is now. If the parent becomes a row only later, the child is not
// marked and will be laid out with the others.
void Widget::LeaveLayout() const {
  const Ref<Node> parent = GetNode().Parent();
  if (parent && parent->Get<LayoutGroup>()) As<LayoutElement>().Edit().ignored = true;
}

Widget Widget::At(float x, float y) const {
  LeaveLayout();
  _rect->SetAnchoredPosition({x, y});
  return *this;
}

Widget Widget::Pin(Vec2 place, float x, float y) const {
  _rect->Pin(place);
  return At(x, y);
}

Widget Widget::Straddle(Vec2 place, float x, float y) const {
  // Pin comes first, and the centre pivot then replaces the one it set.
  _rect->Pin(place).SetPivot(anchor::Center);
  return At(x, y);
}

Widget Widget::Fill(Insets insets) const {
  LeaveLayout();
  StopFitting(GetNode(), TextFit::Width);
  StopFitting(GetNode(), TextFit::Height);
  _rect->Fill(insets);
  return *this;
}

Widget Widget::Strip(Vec2 place, float height, float y) const {
  Fill();
  // Both anchors share one height, so the size delta's y is the strip's full height, while its
  // zero x keeps the width equal to the parent's. Only place.y is used.
  _rect->SetPivot({0.5f, place.y}).SetAnchors({0, place.y}, {1, place.y}).SetSizeDelta({0, height});
  return At(0, y);
}

Widget Widget::GrowWide(float share) const {
  StopFitting(GetNode(), TextFit::Width);
  As<LayoutElement>().Edit().flexible.x = share;
  return *this;
}

Widget Widget::GrowTall(float share) const {
  StopFitting(GetNode(), TextFit::Height);
  As<LayoutElement>().Edit().flexible.y = share;
  return *this;
}

Widget Widget::AsRow(float spacing) const {
  MakeLine(GetNode(), LinearLayout::Direction::Row, spacing);
  return *this;
}

Widget Widget::AsColumn(float spacing) const {
  MakeLine(GetNode(), LinearLayout::Direction::Column, spacing);
  return *this;
}

Widget Widget::Padding(Insets insets) const {
  // The node must already have a layout group, so call this after AsRow or AsColumn.
  GetNode().Get<LayoutGroup>()->Edit().padding = insets;
  return *this;
}

Widget Widget::Align(Vec2 place) const {
  if (const Ref<LayoutGroup> group = GetNode().Get<LayoutGroup>()) {
    group->Edit().alignment = place;
  } else {
    TextFormat& format = As<Label>().EditFormat();
    format.align = TextAlign(math::RoundToInt(place.x * 2));
    // Heights count upwards but the enum counts from the top: a place.y of 1 gives 0, 0.5 gives 1
    // and 0 gives 2.
    format.verticalAlign = TextVerticalAlign(2 - math::RoundToInt(place.y * 2));
  }
  return *this;
}

Widget Widget::Named(std::string name) const {
  GetNode().SetName(std::move(name));
  return *this;
}

Widget Widget::Hidden() const {
  GetNode().SetActive(false);
  return *this;
}

Widget Widget::Scale(float scale) const { return GetNode().SetLocalScale(scale); }

Widget Widget::Rotate(float degrees) const { return GetNode().SetLocalEulerAngles({0, 0, degrees}); }

Widget Widget::Tint(Color color) const {
  GetNode().GetInChildren<Graphic>(Search::All)->SetColor(color);
  return *this;
}

Widget Widget::FontSize(float size) const {
  Label& label = As<Label>();
  // The exchange stores the new size and yields the old one. Going from 40 to 60 gives a growth of
  // 1.5, so a label 50 high that fits its width becomes 75 high.
  const float growth = size / std::exchange(label.EditFormat().size, size);
  label.EditFormat().minSize = std::min(size, kMinTextSize);
  if (label.Fit() == TextFit::Width) label.GetRect().SetHeight(label.GetRect().Height() * growth);
  return *this;
}

Widget Widget::Outline(Color color) const {
  // Replaces the whole paint, so settings made earlier and not named here return to their
  // defaults.
  As<Label>().Paint() = {.outlineColor = color, .outlineWidth = 0.1f, .shadowColor = color};
  return *this;
}

Widget Widget::Blocking() const {
  As<HitArea>();
  return *this;
}

Widget Widget::Clickable() const {
  // The button goes on first, because ButtonFeel looks it up when it is activated.
  As<PushButton>().minimumHitSize = kMinHitSize;
  As<ButtonFeel>();
  return *this;
}

// Each call adds one more listener; earlier ones stay.
Widget Widget::OnClick(Action action) const {
  PushButton& button = Clickable().As<PushButton>();
  button.Own(button.Clicked.Subscribe(std::move(action)));
  return *this;
}

}  // namespace look
