/*
 * Derives the darker tones and the box styles of the interface from a single base colour.
 */
#include "look/theme.h"

namespace look {

// Towards the ink rather than black, which keeps dark tones colourful.
Color Shade(Color color, float amount) {
  // The ink takes on the colour's own alpha, so shading never changes transparency.
  return math::Lerp(color, Ink.Darker(0.3f).WithAlpha(color.a), amount);
}

BoxStyle GlossyBox(Color color, float radius) {
  return {.color = color.Lighter(0.2f),
          .bottomColor = color,
          .radius = radius,
          .lip = 14,
          .lipColor = Shade(color, 0.32f),
          .gloss = 0.28f};
}

BoxStyle CardBox(Color color, float radius) {
  // Cream has a lip colour of its own; other colours go a quarter of the way to the darkened ink.
  const Color lip = color == Cream ? Color::Hex(0xdcc39a) : Shade(color, 0.25f);
  return {.color = color, .radius = radius, .lip = 12, .lipColor = lip};
}

BoxStyle FlatBox(Color color, float radius) { return {.color = color, .radius = radius}; }

}  // namespace look
