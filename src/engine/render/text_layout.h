#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// Everything that decides where the characters of a text go.
struct TextFormat {
  float size = 40;    // Of the em, in the units of the box.
  float minSize = 0;  // Above 0, the text shrinks as far as this to fit its box.
  bool wrap = true;
  bool richText = true;  // Reads <color=#rrggbb[aa]>, </color>, <sprite=0>, <sprite index=0>, <sprite=KEY>.
  float lineSpacing = 1;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  std::vector<Sprite> sprites;  // What the numbers of <sprite> tags stand for.

  bool operator==(const TextFormat&) const = default;
};

// How a laid-out text is coloured. Lengths are fractions of the font size, so they shrink with it.
struct TextPaint {
  Color color = Color::White();  // Its alpha fades the outline and the shadow too.
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // 0.1 is bold; at most 0.18.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset = Vec2(0, -0.06f);
};

// A text placed in a box whose bottom left corner is the origin. Keep it until the text changes.
struct TextLayout {
  // A character of a font, or a picture (an emoji or a <sprite> tag).
  struct Glyph {
    Vec2 pen;  // On the baseline, at the glyph's left.
    float advance = 0;
    uint32_t id = 0;
    Sprite picture;
    std::optional<Color> color;  // From a <color> tag.
  };

  std::vector<Glyph> glyphs;
  float fontSize = 0;
  Vec2 size;  // Of the text itself: its widest line by the height of its lines.
  Vec2 end;   // The pen after the last character, where a caret goes.
  int lineCount = 0;
  bool fits = true;  // False when the text overflows the box even at its smallest size.
};

namespace render {

// Lays out UTF-8 text. A side of `box` that is 0 or less is unbounded, and the text is aligned about
// the origin on that axis. Works without a GL context.
TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box);

// The same, with fonts of the calling thread's own, so that a painter on any thread may lay out its text. It
// reads no tags and shows no emoji.
TextLayout LayOutTextOnThisThread(std::string_view text, const TextFormat& format, Vec2 box);

// The size that the text would like at its full font size, wrapped at `width` if that is above 0.
Vec2 MeasureText(std::string_view text, const TextFormat& format, float width = 0);

// Where the picture of a glyph goes.
Rect PictureRect(const TextLayout::Glyph& glyph, float fontSize);

// One line of text as a distance field for a shader of your own, centred in an opaque grey bitmap.
// The glyphs' edge is at 0.5, and the value falls to 0 at `kTextFieldSpread` font sizes outside it.
Bitmap TextDistanceField(std::string_view text, float fontSize, int width, int height);
// The glyphs' fields that painters of distance fields have made, for others to use again: painters that
// share them must be called on one thread, one after the other.
struct GlyphFields;
std::shared_ptr<GlyphFields> MakeGlyphFields();
// The same, laid out and painted when called, on any thread: for a texture that paints anywhere, which a run
// without drawing never paints. It reads no tags and shows no emoji. Without `shared` fields, it makes those
// of its own glyphs.
std::function<Bitmap()> TextDistanceFieldPainter(std::string_view text, float fontSize, int width, int height,
                                                 std::shared_ptr<GlyphFields> shared = nullptr);
inline constexpr float kTextFieldSpread = 0.1875f;

}  // namespace render
