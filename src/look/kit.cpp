/*
 * Builds the game's interface out of nodes, from single labels and boxes up to buttons, scroll
 * lists and whole popups. Larger pieces are made of the smaller ones: nearly all start at `Group`,
 * which adds the child node, then take an image, a label or a layout and are placed in their
 * parent. The order in which children are made matters, since some are found by position.
 * Functions that return several widgets do so for the caller to fill or move later. Backdrops also
 * enter themselves in a shared list, from which their joint opacity is worked out.
 */
#include "look/kit.h"

#include "engine/base/global.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "look/widget_behaviours.h"

namespace look {
namespace {

// A label's box is this many times its text size high: 102 for 68.
constexpr float kLineHeight = 1.5f;
constexpr float kButtonTextSize = 68;
// Far above half the height of the boxes that use it, such as 48 for a counter, so that their ends
// are round.
constexpr float kPill = 1000;
constexpr Color kPillColor = Color::Hex(0x2b2150, 0.82f);

Widget AddLabel(Node& parent, std::string term, float size, Color color) {
  const Widget widget = Group(parent, "Text", {100, size * kLineHeight});
  Label& label = widget.Add<Label>();
  // Replaces the whole format, so settings that differ, such as `wrap`, have to be edited after
  // this. The smallest size is capped at `size`, since text below `kMinTextSize` would otherwise
  // have a minimum above itself.
  label.EditFormat() = {
      .size = size, .minSize = std::min(size, kMinTextSize), .sprites = {Sprite::Find("icons/coin")}};
  label.SetColor(color);
  label.SetTerm(std::move(term));
  return widget;
}

Widget Limited(Widget text, float width) {
  text.As<Label>().SetFit(TextFit::Width, width);
  return text;
}

Widget ButtonFace(Node& parent, std::string name, Color color, Vec2 size, float radius = 52) {
  return Box(parent, size, GlossyBox(color, radius)).Named(std::move(name)).Clickable();
}

// The middle of a button's face, which lies above its lip.
Widget ButtonContent(Widget button) { return Row(button, 16).Fill({24, 14, 24, 0}); }

Widget ButtonText(Node& parent, std::string term, Color color) {
  return Title(parent, std::move(term), kButtonTextSize, Shade(color, 0.68f));
}

// Made a child of the subject, so it moves and goes with it, while the drawing order is left to
// `BehindParent`.
Widget Behind(Node& subject, std::string name, std::string_view icon, float size, Color color) {
  const Widget light = Icon(subject, icon, size).Named(std::move(name)).Tint(color).At(0, 0);
  light.Add<BehindParent>();
  return light;
}

// Leaves the view without content; the callers build that inside it and hand it to the
// `ScrollView`.
Widget ScrollWindow(Node& parent, Vec2 size) {
  const Widget view = Group(parent, "Scroll", size);
  view.Add<Mask>();
  view.Add<ScrollView>();
  return view;
}

}  // namespace

Widget OverlayCanvas(Node& root, float cameraDepth) {
  Camera& camera = root.AddChild("Camera").Add<Camera>();
  camera.orthographic = true;
  camera.depth = cameraDepth;
  // With no layer to draw and no clearing, the camera leaves the picture beneath it as it is and
  // serves the canvas alone.
  camera.layerMask = 0;
  camera.clearsColor = false;
  const Widget canvas = Group(root, "Canvas");
  canvas.Add<Canvas>().SetCamera(camera);
  return canvas;
}

Widget Screen(Node& root) {
  const Widget screen = Widget(root).Fill();
  screen.As<Canvas>();
  screen.As<CanvasGroup>();
  return screen;
}

Color BackdropColor(float opacity) { return Ink.Darker(0.25f).WithAlpha(opacity); }

namespace {

// Every backdrop while it is active, so that the strips beside the canvas can be dimmed with them.
class BackdropShade : public Component {
 public:
  static std::vector<Ref<BackdropShade>>& InSight() { return Global<std::vector<Ref<BackdropShade>>>(); }

  // As the canvas draws it: its colour's alpha, through the groups above it, none under a canvas that is off.
  float Opacity() const {
    // A backdrop that draws nothing must not dim the strips either.
    const Ref<Image> image = GetNode().Get<Image>();
    if (!image || !image->IsEnabled() || !image->box) return 0;
    float opacity = image->Alpha() * image->box->color.a;
    // Begins at the backdrop's own node. A colour alpha of 0.8 under a group at 0.5 gives 0.4; a
    // canvas that is off anywhere on the way up makes it 0.
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
      if (const Ref<Canvas> canvas = node->Get<Canvas>(); canvas && !canvas->IsEnabled()) return 0;
      if (const Ref<CanvasGroup> group = node->Get<CanvasGroup>(); group && group->IsEnabled())
        opacity *= group->Alpha();
    }
    return opacity;
  }

 private:
  // Entering the list here and leaving it below keeps inactive backdrops out of the sum.
  void OnActivated() override { InSight().emplace_back(this); }
  void OnDeactivated() override { std::erase(InSight(), Ref<BackdropShade>(this)); }
};

}  // namespace

Widget Backdrop(Node& parent, float opacity) {
  const Widget backdrop =
      Box(parent, {}, FlatBox(BackdropColor(opacity))).Named("Backdrop").Fill().Blocking();
  backdrop.Add<BackdropShade>();
  return backdrop;
}

float BackdropsOpacity() {
  // Clears references whose component is gone before the loop goes through them.
  std::erase_if(BackdropShade::InSight(), [](const Ref<BackdropShade>& shade) { return !shade; });
  float clear = 1;
  // Multiplies what each lets through: two of 0.5 leave 0.25 clear, so 0.75 together. With none
  // the result is 0.
  for (const Ref<BackdropShade>& shade : BackdropShade::InSight()) clear *= 1 - shade->Opacity();
  return 1 - clear;
}

Widget Background(Node& parent, Color top, Color bottom) {
  return Box(parent, {}, {.color = top, .bottomColor = bottom}).Named("Background").Fill().Blocking();
}

PopupParts Popup(Node& root, std::string titleTerm, Color ribbonColor) {
  return PopupWindow(Screen(root), std::move(titleTerm), ribbonColor);
}

PopupParts PopupWindow(Node& parent, std::string titleTerm, Color ribbonColor) {
  const Widget window = Card(parent, {kPopupWidth, 600}).Named("Window");
  window.As<Image>().box->radius = 72;
  // The paddings of 136 and 130 keep the body clear of the ribbon and the footer, which sit across
  // the window's edges.
  window.AsColumn().Width(kPopupWidth).Padding({0, 136, 0, 130}).Add<SpringIn>();
  const Widget body = Column(window).Named("Body").Width(kPopupContentWidth);
  const Widget ribbon = Ribbon(window, std::move(titleTerm), ribbonColor).Straddle(anchor::Top);
  // The title is found as the ribbon's first child, so `Ribbon` must add nothing before it. Braces
  // evaluate in order: the footer is made before the close button.
  return {.window = window,
          .ribbon = ribbon,
          .title = ribbon->Child(0),
          .body = body,
          .footer = Row(window).Named("Footer").Straddle(anchor::Bottom),
          .close = CloseButton(window).Straddle(anchor::TopRight, -28, -20)};
}

Widget Ribbon(Node& parent, std::string term, Color color) {
  const Widget ribbon = Box(parent, {690, 168}, GlossyBox(color, 60)).Named("Ribbon");
  Title(ribbon, std::move(term), kTitleSize, Shade(color, 0.7f)).Named("Title").Fill({36, 14, 36, 0});
  return ribbon;
}

Widget Group(Node& parent, std::string name, Vec2 size) {
  return Widget(parent.AddChild(std::move(name))).Size(size.x, size.y);
}

Widget Row(Node& parent, float spacing) { return Group(parent, "Row").AsRow(spacing); }

Widget Column(Node& parent, float spacing) { return Group(parent, "Column").AsColumn(spacing); }

Widget Grid(Node& parent, int columns, Vec2 cellSize, float spacing) {
  const Widget grid = Group(parent, "Grid");
  grid.Add<GridLayout>(columns, cellSize).Edit() = {
      .spacing = Vec2(spacing), .fitsWidth = true, .fitsHeight = true};
  return grid;
}

Widget Spacer(Node& parent, float size) { return Group(parent, "Spacer", Vec2(size)); }

ScrollParts ScrollList(Node& parent, Vec2 size, float spacing) {
  const Widget view = ScrollWindow(parent, size);
  const Widget content = Column(view, spacing).Named("Content").Strip(anchor::Top, 0);
  // Lets the content grow with its rows; its height is what there is to scroll.
  content->Get<LayoutGroup>()->Edit().fitsHeight = true;
  view.As<ScrollView>().SetContent(content);
  return {view, content};
}

ScrollParts ScrollRow(Node& parent, Vec2 size, float spacing) {
  const Widget view = ScrollWindow(parent, size);
  const Widget content = Row(view, spacing).Named("Content").Pin(anchor::Left);
  ScrollView& scroll = view.As<ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.SetContent(content);
  return {view, content};
}

Widget RecyclingScrollList(Node& parent, Vec2 size, float rowHeight, float spacing) {
  const Widget view = ScrollWindow(parent, size);
  // The content has no layout of its own: `RecyclingList` is given the row height and spacing
  // instead.
  view.As<ScrollView>().SetContent(Group(view, "Content").Strip(anchor::Top, 0));
  RecyclingList& list = view.Add<RecyclingList>();
  list.rowHeight = rowHeight;
  list.spacing = spacing;
  return view;
}

Widget Text(Node& parent, std::string term, float size, Color color) {
  const Widget text = AddLabel(parent, std::move(term), size, color);
  text.As<Label>().EditFormat().wrap = false;
  return Limited(text, kPopupContentWidth);
}

Widget Heading(Node& parent, std::string term) { return Text(parent, std::move(term), kHeadingSize); }

Widget Caption(Node& parent, std::string term) { return Text(parent, std::move(term), kCaptionSize, Brown); }

Widget Title(Node& parent, std::string term, float size, Color outline) {
  return Text(parent, std::move(term), size, White).Outline(outline);
}

Widget Paragraph(Node& parent, std::string term, float width, Color color) {
  // Goes past `Text`, which would turn wrapping off; the width is fixed and the height follows the
  // text.
  const Widget text = AddLabel(parent, std::move(term), kBodySize, color).Width(width);
  text.As<Label>().SetFit(TextFit::Height);
  return text;
}

Widget Icon(Node& parent, std::string_view icon, float size) {
  const Widget picture = Group(parent, "Icon", Vec2(size));
  picture.Add<Image>().SetSprite(icon);
  return picture;
}

Widget Box(Node& parent, Vec2 size, const BoxStyle& style) {
  const Widget box = Group(parent, "Box", size);
  box.Add<Image>().box = style;
  return box;
}

Widget Card(Node& parent, Vec2 size, Color color) {
  return Box(parent, size, CardBox(color)).Named("Card").Blocking();
}

Widget Well(Node& parent, Vec2 size, Color color) {
  return Box(parent, size, FlatBox(color, 40)).Named("Well");
}

Widget Amount(Node& parent, std::string_view icon, std::string term, float size, Color color) {
  const Widget row = Row(parent, size / 6).Named("Amount");
  Icon(row, icon, size);
  // An icon of 120 has a gap of 20 and text of 84, or of `kMinTextSize` where that is larger.
  const Widget text = Text(row, std::move(term), std::max(size * 0.7f, kMinTextSize), color);
  // White text would be lost on a pale ground without its outline.
  if (color == White) text.Outline(Ink);
  return row;
}

Widget CountedIcon(Node& parent, std::string_view icon, std::string term, float size) {
  const Widget picture = Icon(parent, icon, size);
  Title(picture, std::move(term), std::max(size * 0.32f, kMinTextSize))
      .Straddle(anchor::Bottom, 0, size / 16);
  return picture;
}

Widget Bubble(Node& parent, Vec2 tail, Color color) {
  const Widget bubble =
      Box(parent, {}, FlatBox(color, 44)).Named("Bubble").AsColumn(16).Padding({40, 28, 40, 28});
  bubble.As<Image>().box->shadowColor = Ink.WithAlpha(0.35f);
  // A square of 48 turned on its corner measures about 68 across; the part beyond the bubble's
  // edge shows as a point, and the shared colour hides the join.
  Box(bubble, {48, 48}, FlatBox(color, 8)).Named("Tail").Straddle(tail).Rotate(45);
  return bubble;
}

Widget Rays(Node& subject, float size, Color color) {
  const Widget rays = Behind(subject, "Rays", "icons/rays", size, color);
  rays.Add<Spin>();
  return rays;
}

Widget Glow(Node& subject, float size, Color color) {
  return Behind(subject, "Glow", "icons/glow", size, color);
}

Widget Button(Node& parent, std::string name, Color color, std::string term) {
  const Widget button = ButtonFace(parent, std::move(name), color, kButtonSize);
  // The inset of 14 on one side leaves the lip out, which moves the middle of the text by 7.
  ButtonText(button, std::move(term), color).Fill({28, 14, 28, 0});
  return button;
}

Widget Button(Node& parent, std::string name, Color color, std::string term, std::string_view icon) {
  const Widget button = ButtonFace(parent, std::move(name), color, kButtonSize);
  const Widget content = ButtonContent(button);
  Icon(content, icon, 84);
  ButtonText(content, std::move(term), color).GrowWide().GrowTall();
  return button;
}

Widget PriceButton(Node& parent, std::string name, Color color, std::string term, std::string price,
                   std::string_view icon) {
  const Widget button = ButtonFace(parent, std::move(name), color, kButtonSize);
  // The price is the first label in the tree, so that it is the one the button converts to.
  const Widget tag = Row(button, 12);
  Icon(tag, icon, 76);
  // At the 0.9 scale used beside a term, this 60 shows as 54, still larger than the term's 46.
  ButtonText(tag, std::move(price), color).FontSize(60);
  if (term.empty()) {
    tag.At(0, 7);
  } else {
    // Lower and smaller, to make room for the term along the top.
    tag.At(0, -22).Scale(0.9f);
    ButtonText(button, std::move(term), color).FontSize(46).Strip(anchor::Top, 66, -8);
  }
  return button;
}

Widget IconButton(Node& parent, std::string name, Color color, std::string_view icon, float size) {
  const Widget button = ButtonFace(parent, std::move(name), color, Vec2(size), size * 0.3f);
  // Raised by 7, half of the 14 that the text buttons leave for the lip.
  Icon(button, icon, size * 0.64f).At(0, 7);
  return button;
}

Widget RoundButton(Node& parent, std::string name, Color color, std::string_view icon, float size) {
  // A disc with a ring instead of a glossy face, so the icon needs no shift for a lip.
  const BoxStyle style{.color = color.Lighter(0.15f),
                       .bottomColor = Shade(color, 0.08f),
                       .radius = kPill,
                       .outlineWidth = size / 13,
                       .outlineColor = White,
                       .shadowColor = Ink.WithAlpha(0.3f),
                       .shadowOffset = {0, -5},
                       .shadowBlur = 6};
  const Widget button = Box(parent, Vec2(size), style).Named(std::move(name)).Clickable();
  Icon(button, icon, size * 0.52f);
  return button;
}

Widget CloseButton(Node& parent) { return RoundButton(parent, "Close", Red, "icons/close"); }

Widget LinkButton(Node& parent, std::string name, std::string term, Color color) {
  return Text(parent, std::move(term), 46, color).Named(std::move(name)).Clickable();
}

Widget TapArea(Node& parent, std::string name) {
  const Widget area = Group(parent, std::move(name)).Fill();
  area.Add<PushButton>().greysOut = false;
  return area;
}

CounterParts Counter(Node& parent, std::string name, std::string_view icon, float width) {
  const Widget root = Box(parent, {width, 96}, FlatBox(kPillColor, kPill)).Named(std::move(name));
  // The icon is taller than the pill, 112 against 96, and overhangs it. The label's insets of 90
  // and 84 leave room for icon and plus, so `width` has to be well above 174.
  return {.root = root,
          .icon = Icon(root, icon, 112).Straddle(anchor::Left, 30),
          .label = Text(root, "", 48, White).Fill({90, 0, 84, 0}),
          .plus = RoundButton(root, "Plus", Green, "icons/plus", 84).Straddle(anchor::Right, -36)};
}

Widget Badge(Node& parent, std::string term, Color color) {
  const BoxStyle style{.color = color, .radius = kPill, .outlineWidth = 5, .outlineColor = White};
  const Widget badge = Box(parent, {68, 68}, style).Named("Badge").Straddle(anchor::TopRight, -14, -14);
  badge.AsRow().Height(68).Padding({16, 0, 16, 0});
  // 36 is the height of 68 less the paddings of 16 and 16, so a single digit still gives a round
  // badge and longer text widens it.
  Title(badge, std::move(term), 38, Shade(color, 0.6f)).As<LayoutElement>().Edit().minimum.x = 36;
  return badge;
}

Widget TimerPill(Node& parent, std::string term) {
  const Widget pill =
      Box(parent, {}, FlatBox(kPillColor, kPill)).Named("Timer").AsRow(10).Padding({12, 4, 26, 4});
  Icon(pill, "icons/clock", 52);
  Text(pill, std::move(term), kCaptionSize, White);
  return pill;
}

ProgressParts ProgressBar(Node& parent, Vec2 size, Color color) {
  const Widget root = Box(parent, size, FlatBox(kPillColor, kPill)).Named("Progress");
  const BoxStyle fill{.color = color.Lighter(0.25f), .bottomColor = color, .radius = kPill, .gloss = 0.25f};
  // The fill lies 6 inside the bar. The label may reach 8 beyond it above and below, since the
  // smallest text can be too tall for a thin bar.
  return {.root = root,
          .fill = Box(root, {}, fill).Named("Fill").Fill(6),
          .label = Title(root, "", std::max(size.y * 0.6f, kMinTextSize)).Fill({0, -8, 0, -8})};
}

Widget Toggle(Node& parent, std::string name, bool on) {
  const Widget track = Box(parent, {190, 100}, FlatBox(White, kPill)).Named(std::move(name)).Clickable();
  ToggleSwitch& toggle = track.Add<ToggleSwitch>();
  toggle.track = track;
  toggle.knob = Box(track, {80, 80}, CardBox(White, kPill)).Named("Knob");
  // Comes after the track and knob are set, so that the switch has both when it takes its state.
  toggle.SetOn(on);
  return track;
}

Widget TextField(Node& parent, std::string name, std::string placeholderTerm, float width) {
  const BoxStyle style{.color = White, .radius = 36, .outlineWidth = 6, .outlineColor = Sand.Darker(0.1f)};
  const Widget field = Box(parent, {width, kMinHitSize}, style).Named(std::move(name));
  const Widget text = Text(field, "").Fill({28, 0, 28, 0});
  // What a player types is shown as typed, markup included.
  text.As<Label>().EditFormat().richText = false;
  TextInput& input = field.Add<TextInput>();
  // Has the text's own insets, so that both begin at the same place.
  input.placeholder = Caption(field, std::move(placeholderTerm)).Fill({28, 0, 28, 0});
  // A child of the text, so that it is placed within the label's box; it starts out hidden.
  input.caret = Box(text, {5, 64}, FlatBox(Purple)).Named("Caret").Hidden();
  input.label = text;
  return field;
}

}  // namespace look
