#pragma once

#include "engine/render/painter.h"

// The game's colours and sizes. Sizes are in canvas units: the screen is 1080 wide and at least 1920 high.
namespace look {

inline constexpr Color Ink = Color::Hex(0x2b2150);
inline constexpr Color Cream = Color::Hex(0xfff6e5);
inline constexpr Color Purple = Color::Hex(0x6c5ce7);
inline constexpr Color Green = Color::Hex(0x4cc93f);  // The main action.
inline constexpr Color Blue = Color::Hex(0x38a9ff);
inline constexpr Color Gold = Color::Hex(0xffcf33);
inline constexpr Color Red = Color::Hex(0xff4d6d);
inline constexpr Color Orange = Color::Hex(0xff9838);
inline constexpr Color Pink = Color::Hex(0xf062c8);
inline constexpr Color White = Color::White();
inline constexpr Color Grey = Color::Hex(0xaaa5bf);
inline constexpr Color Sand = Color::Hex(0xf2e2c4);   // A well in a cream card.
inline constexpr Color Brown = Color::Hex(0x6b5538);  // Small print on cream or sand.
inline constexpr Color Night = Color::Hex(0x3f3580);  // Bars, and the ground of full screens.
// What marks a hard and a super hard level, and the ink of text on them.
inline constexpr Color HardLevel = Color::Hex(0xd6335c);
inline constexpr Color HardLevelInk = Color::Hex(0x5c1230);
inline constexpr Color SuperHardLevel = Color::Hex(0x7a2fc4);
inline constexpr Color SuperHardLevelInk = Color::Hex(0x2a0e45);

inline constexpr float kMinHitSize = 132;
inline constexpr float kGap = 28;
inline constexpr float kPopupWidth = 900;
inline constexpr float kPopupContentWidth = 780;
inline constexpr Vec2 kButtonSize{500, 164};

inline constexpr float kMinTextSize = 34;
inline constexpr float kCaptionSize = 40;
inline constexpr float kBodySize = 50;
inline constexpr float kHeadingSize = 66;
inline constexpr float kTitleSize = 80;

// The darker tone of a colour, for its lip or the outline of text on it.
Color Shade(Color color, float amount = 0.3f);
// Thick and shiny, like a button.
BoxStyle GlossyBox(Color color, float radius = 52);
// Matt with a thin lip, like a card.
BoxStyle CardBox(Color color = Cream, float radius = 48);
BoxStyle FlatBox(Color color, float radius = 0);

}  // namespace look
