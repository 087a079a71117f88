#pragma once

#include <string>
#include <string_view>

#include "look/theme.h"
#include "look/widget.h"
#include "look/widget_behaviours.h"

// The widget kit, from which every screen is built. Each builder adds a last child to `parent`, in its
// middle or at the next place of its row or column. A `term` that is no term shows as written; an `icon`
// is a sprite key such as "icons/coin" or "emoji:🐷". In every label <sprite=0> is a coin.
//
//   auto popup = look::Popup(root, "ID_EGP_TITLE");
//   look::Rays(look::Icon(popup.body, "icons/moves", 260));
//   _description = look::Paragraph(popup.body, "ID_EGP_DESC");
//   _buy = look::PriceButton(popup.footer, "Buy", look::Green, "ID_CONTINUE", "900");
//   _closeButton = popup.close;
namespace look {

// Screens

// Gives `root` an orthographic camera that shows nothing but the returned canvas, over cameras of less depth.
Widget OverlayCanvas(Node& root, float cameraDepth);
// Makes `root` a screen: it fills its parent, and has a canvas and a canvas group.
Widget Screen(Node& root);
// Dims and blocks all behind it.
// The dimming behind an ordinary popup.
inline constexpr float kBackdropOpacity = 0.78f;
Widget Backdrop(Node& parent, float opacity = kBackdropOpacity);
Color BackdropColor(float opacity);
// How much the backdrops in sight dim what lies under them, one over the other: for what the interface cannot
// cover itself, such as the strips beside the canvas in a wide window.
float BackdropsOpacity();
// An opaque gradient that blocks all behind it: the ground of a full screen.
Widget Background(Node& parent, Color top = Purple, Color bottom = Night);

struct PopupParts {
  Widget window;  // The card with all on it; it springs in.
  Widget ribbon;
  Widget title;
  Widget body;    // A column kPopupContentWidth wide; the window grows with it.
  Widget footer;  // A row across the bottom edge, for one button or two of Width(380).
  Widget close;   // Named "Close"; Hidden() if the popup has none.
};
// Makes `root` a screen with a popup in its middle. It brings no backdrop: the screen system has one.
PopupParts Popup(Node& root, std::string titleTerm, Color ribbonColor = Purple);
// The same card, as a child of something that is a screen already.
PopupParts PopupWindow(Node& parent, std::string titleTerm, Color ribbonColor = Purple);
// A glossy banner with a title on it.
Widget Ribbon(Node& parent, std::string term, Color color = Purple);

// Layout

// An empty rectangle.
Widget Group(Node& parent, std::string name, Vec2 size = {100, 100});
// These fit around their children, on each side that is not given a size.
Widget Row(Node& parent, float spacing = kGap);
Widget Column(Node& parent, float spacing = kGap);
Widget Grid(Node& parent, int columns, Vec2 cellSize, float spacing = kGap);
Widget Spacer(Node& parent, float size);

struct ScrollParts {
  Widget view;     // Has the ScrollView; size or place this one.
  Widget content;  // The column, or row, that takes the items.
};
ScrollParts ScrollList(Node& parent, Vec2 size, float spacing = kGap);
ScrollParts ScrollRow(Node& parent, Vec2 size, float spacing = kGap);
// Has a RecyclingList: set its buildRow and bindRow.
Widget RecyclingScrollList(Node& parent, Vec2 size, float rowHeight, float spacing = 16);

// Text. One line is as wide as its text, and shrinks rather than outgrow a popup.

// Ink, for light grounds.
Widget Text(Node& parent, std::string term, float size = kBodySize, Color color = Ink);
Widget Heading(Node& parent, std::string term);
Widget Caption(Node& parent, std::string term);
// White with an outline, for any ground.
Widget Title(Node& parent, std::string term, float size = kTitleSize, Color outline = Ink);
// Wraps at that width, and is as high as its text.
Widget Paragraph(Node& parent, std::string term, float width = kPopupContentWidth, Color color = Ink);

// Pictures and panels

// An empty key leaves the sprite to be set later.
Widget Icon(Node& parent, std::string_view icon, float size = 120);
Widget Box(Node& parent, Vec2 size, const BoxStyle& style);
// A raised matt panel that stops pointers.
Widget Card(Node& parent, Vec2 size, Color color = Cream);
// A flat inset in a card.
Widget Well(Node& parent, Vec2 size, Color color = Sand);
// An icon with a number beside it; converts to that Image or Label.
Widget Amount(Node& parent, std::string_view icon, std::string term, float size = 96, Color color = Ink);
// An icon with an outlined count at its foot; converts to that Image or Label.
Widget CountedIcon(Node& parent, std::string_view icon, std::string term, float size = 160);
// A speech bubble that fits around its children, a column, with its tail at anchor::Bottom, Top, Left or
// Right.
Widget Bubble(Node& parent, Vec2 tail = anchor::Bottom, Color color = Cream);
// Turning rays, and a soft light, behind `subject`: they are its children, drawn before its own picture.
Widget Rays(Node& subject, float size = 620, Color color = Gold);
Widget Glow(Node& subject, float size = 420, Color color = Gold);

// Buttons. Each has a PushButton, and converts to its Label; name it for what it does ("Play", "Buy").

Widget Button(Node& parent, std::string name, Color color, std::string term);
// With an icon before the text, such as "icons/video".
Widget Button(Node& parent, std::string name, Color color, std::string term, std::string_view icon);
// The text, which may be empty, then a coin and the price. Converts to the price's Label.
Widget PriceButton(Node& parent, std::string name, Color color, std::string term, std::string price,
                   std::string_view icon = "icons/coin");
Widget IconButton(Node& parent, std::string name, Color color, std::string_view icon,
                  float size = kMinHitSize);
// Round with a white rim.
Widget RoundButton(Node& parent, std::string name, Color color, std::string_view icon, float size = 112);
Widget CloseButton(Node& parent);
// Plain text, for the choice that is not encouraged.
Widget LinkButton(Node& parent, std::string name, std::string term, Color color = Brown);
// Unseen, and fills its parent: "tap to continue".
Widget TapArea(Node& parent, std::string name);

// Meters and inputs

struct CounterParts {
  Widget root;
  Widget icon;
  Widget label;
  Widget plus;  // Named "Plus"; Hidden() if there is none.
};
// A dark pill with an icon on its left end, a value and a plus button.
CounterParts Counter(Node& parent, std::string name, std::string_view icon, float width = 360);
// A small pill on the parent's top right corner; converts to its Label.
Widget Badge(Node& parent, std::string term, Color color = Red);
// A pill that fits around a clock and a time; converts to its Label.
Widget TimerPill(Node& parent, std::string term = "");

struct ProgressParts {
  Widget root;
  Widget fill;  // An Image: SetFillAmount.
  Widget label;
};
ProgressParts ProgressBar(Node& parent, Vec2 size = {640, 68}, Color color = Gold);

// Has a ToggleSwitch.
Widget Toggle(Node& parent, std::string name, bool on = false);
// Has a TextInput.
Widget TextField(Node& parent, std::string name, std::string placeholderTerm = "", float width = 640);

}  // namespace look
