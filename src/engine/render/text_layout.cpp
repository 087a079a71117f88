/*
 * Text becomes placed glyphs in stages, and can then be painted as a distance field. The shaper
 * turns characters and tags into items measured in ems, the fitter breaks these into lines and
 * seeks a size for the box, and `LayOut` scales the advances and sets each pen, with y running
 * upwards. The two public ways in differ in lookup: the main one uses the global fonts, the other
 * the calling thread's own. The distance field functions lay text out at the size of the stored
 * fields, merge those into one bitmap and scale it.
 */
#include "engine/render/text_layout.h"

#include <charconv>

#include "engine/base/global.h"
#include "engine/render/fonts.h"

namespace render {
namespace {

// In ems. A line is centred on its capitals, so a label sits in the middle of its button.
constexpr float kLineHeight = 1.2f;
constexpr float kCapHeight = 0.7f;
constexpr float kPictureHeight = 1.05f;
constexpr float kPictureAdvance = 1.15f;
// In ems. It absorbs rounding, so that a text given just the width it was measured at does not
// wrap.
constexpr float kTolerance = 1e-3f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// A glyph that has no place yet; its advance is in ems.
struct Item {
  char32_t code = 0;
  TextLayout::Glyph glyph;
};

struct Line {
  // Indices of items, `end` excluded. Spaces at the end lie inside the range but not in `width`,
  // which is in ems; a newline belongs to no line.
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
};

struct Paragraph {
  std::vector<Line> lines;
  float width = 0;
  bool splitsWord = false;
};

std::optional<Color> ParseColor(std::string_view text) {
  static const std::map<std::string_view, std::string_view> names = {
      {"white", "#ffffff"}, {"black", "#000000"},  {"red", "#ff0000"},   {"green", "#00ff00"},
      {"blue", "#0000ff"},  {"yellow", "#ffff00"}, {"orange", "#ff8000"}};
  if (auto named = names.find(text); named != names.end()) text = named->second;
  return Color::Parse(text);
}

// Turns text and its tags into glyphs. With the calling thread's own fonts it reads neither tags nor emoji,
// since pictures are found on the main thread alone.
class Shaper {
 public:
  enum class Lookup { Main, ThisThread };
  Shaper(const TextFormat& format, Lookup lookup) : _format(format), _lookup(lookup) {}

  std::vector<Item> Shape(std::string_view text) {
    _items.reserve(text.size());  // At most a glyph a byte.
    const bool readsTags = _format.richText && _lookup == Lookup::Main;
    while (!text.empty()) {
      // A '<' with no '>' after it, or with a tag that `ApplyTag` refuses, goes on as a plain
      // character: "<3 you>" shows whole.
      const size_t close = readsTags && text.front() == '<' ? text.find('>') : text.npos;
      if (close != text.npos && ApplyTag(text.substr(1, close - 1))) {
        text.remove_prefix(close + 1);
        continue;
      }
      const std::string_view before = text;
      const char32_t code = TakeCharacter(text);
      // `TakeCharacter` shortens `text`, so the difference in length gives the bytes of this
      // character, which an emoji needs for its sprite key.
      AddCharacter(code, before.substr(0, before.size() - text.size()));
    }
    return std::move(_items);
  }

 private:
  // False for what is no tag of ours, which then shows as it stands.
  bool ApplyTag(std::string_view tag) {
    if (tag == "b" || tag == "/b") return true;  // The font is bold already.
    if (tag == "/color") {
      // Colours nest: closing one returns to the one around it. A closing tag too many does
      // nothing.
      if (!_colors.empty()) _colors.pop_back();
      return true;
    }
    const size_t equals = tag.find('=');
    if (equals == tag.npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = tag.substr(equals + 1);
    if (name == "sprite" || name == "sprite index") {
      AddPicture(TaggedSprite(value));
      return true;
    }
    const std::optional<Color> color = name == "color" ? ParseColor(value) : std::nullopt;
    if (color) _colors.push_back(*color);
    return color.has_value();
  }

  Sprite TaggedSprite(std::string_view value) const {
    size_t index = 0;
    // A value that starts with digits is an index, and reading stops at the first other character:
    // "2" picks the third sprite of the format. An index past the end gives a null sprite, which
    // `AddPicture` drops.
    if (std::from_chars(value.data(), value.data() + value.size(), index).ec != std::errc()) {
      return Sprite::Find(value);
    }
    return index < _format.sprites.size() ? _format.sprites[index] : Sprite();
  }

  void AddPicture(Sprite picture) {
    if (!picture) return;
    // The advance follows the picture's proportions: a square one takes 1.15 ems, one of 64 by 32
    // takes 2.3.
    const float advance = kPictureAdvance * picture.Size().x / picture.Size().y;
    _items.push_back({U'\uFFFC', {.advance = advance, .picture = std::move(picture)}});
  }

  void AddCharacter(char32_t code, std::string_view bytes) {
    if (code == '\n') return _items.push_back({code});
    if (code == '\t') code = ' ';
    // Control characters, zero-width and direction marks, the emoji variation selector and the
    // byte order mark leave no item. A carriage return goes the same way, so "\r\n" breaks a line
    // once.
    const bool invisible =
        code < ' ' || (code >= 0x200B && code <= 0x200F) || code == 0xFE0F || code == 0xFEFF;
    if (invisible) return;
    const Fonts::Character character =
        _lookup == Lookup::Main ? Global<Fonts>().Find(code) : Fonts::FindOnThisThread(code);
    if (character.isEmoji) {
      if (_lookup == Lookup::Main) AddPicture(Sprite::Find(fmt::format("emoji:{}", bytes)));
      return;
    }
    Item item{code, {.advance = character.advance, .id = character.glyph}};
    if (!_colors.empty()) item.glyph.color = _colors.back();
    _items.push_back(std::move(item));
  }

  const TextFormat& _format;
  Lookup _lookup;
  std::vector<Item> _items;
  std::vector<Color> _colors;
};

bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code < 0xD7B0) || (code >= 0xFF00 && code < 0xFFF0);
}

bool CanBreakBetween(char32_t before, char32_t after) {
  // The space is listed here so that it stays at the end of the line before, where `AddLine` gives
  // it no width.
  constexpr std::u32string_view kNeverFirst = U" ,.!?:;)%，。、！？：；）》」』”…～";
  constexpr std::u32string_view kNeverLast = U"(（《「『“";
  if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
  return before == ' ' || IsIdeographic(before) || IsIdeographic(after);
}

// Spaces at the end of a line take no room.
void AddLine(Paragraph& paragraph, const std::vector<Item>& items, size_t begin, size_t end) {
  size_t last = end;
  while (last > begin && items[last - 1].code == ' ') --last;
  float width = 0;
  for (size_t i = begin; i < last; ++i) width += items[i].glyph.advance;
  paragraph.lines.push_back({begin, end, width});
  paragraph.width = std::max(paragraph.width, width);
}

Paragraph BreakLines(const std::vector<Item>& items, float maxWidth) {
  Paragraph paragraph;
  size_t begin = 0;
  size_t lastBreak = 0;
  float width = 0;
  for (size_t i = 0; i < items.size();) {
    const Item& item = items[i];
    // `lastBreak` is the latest item that may start a line; at or before `begin` it means that
    // this line has no such place yet.
    if (i > begin && CanBreakBetween(items[i - 1].code, item.code)) lastBreak = i;
    width += item.glyph.advance;
    if (item.code == '\n') {
      AddLine(paragraph, items, begin, i++);
    } else if (width > maxWidth + kTolerance && item.code != ' ' && i > begin) {
      paragraph.splitsWord |= lastBreak <= begin;
      if (lastBreak > begin) i = lastBreak;
      AddLine(paragraph, items, begin, i);
    } else {
      ++i;
      continue;
    }
    begin = i;
    width = 0;
  }
  // Added even when nothing is left: an empty text has one empty line, and a final newline opens
  // another. So there is at least one line, and `lines.size() - 1` cannot wrap around.
  AddLine(paragraph, items, begin, items.size());
  return paragraph;
}

// Finds the size and the lines of a text for its box.
class Fitter {
 public:
  Fitter(const std::vector<Item>& items, const TextFormat& format, Vec2 box)
      : _items(items),
        _format(format),
        _room(box.x > 0 ? box.x : kUnbounded, box.y > 0 ? box.y : kUnbounded) {}

  Paragraph At(float size) const { return BreakLines(_items, _format.wrap ? _room.x / size : kUnbounded); }

  // The leading above the first line and below the last may stick out.
  bool Fits(const Paragraph& paragraph, float size) const {
    // In ems, one for the first line and a step for each further one: three lines at a spacing of
    // 1 need 3.4.
    const float height = 1 + (paragraph.lines.size() - 1) * kLineHeight * _format.lineSpacing;
    return paragraph.width <= _room.x / size + kTolerance && height <= _room.y / size + kTolerance;
  }

  float BestSize() const {
    float low = _format.minSize;
    float high = _format.size;
    // A minimum of zero or less turns shrinking off.
    if (low <= 0 || low >= high || LooksRightAt(high)) return high;
    // Seven halvings narrow a range of 10 to 40 to under 0.25. `low` is a size that looked right
    // or the minimum, which is not itself tried, so `LayOut` checks the fit again.
    for (int step = 0; step < 7; ++step) {
      const float middle = (low + high) / 2;
      (LooksRightAt(middle) ? low : high) = middle;
    }
    return low;
  }

 private:
  bool LooksRightAt(float size) const {
    const Paragraph paragraph = At(size);
    return Fits(paragraph, size) && !paragraph.splitsWord;
  }

  const std::vector<Item>& _items;
  const TextFormat& _format;
  Vec2 _room;
};

TextLayout LayOut(std::string_view text, const TextFormat& format, Vec2 box, Shaper::Lookup lookup) {
  TextLayout layout;
  // The fitter divides by the size.
  if (format.size <= 0) return layout;
  const std::vector<Item> items = Shaper(format, lookup).Shape(text);
  const Fitter fitter(items, format, box);
  const float size = fitter.BestSize();
  const Paragraph paragraph = fitter.At(size);
  const float lineStep = kLineHeight * format.lineSpacing * size;
  layout.fontSize = size;
  layout.fits = items.empty() || fitter.Fits(paragraph, size);
  layout.lineCount = static_cast<int>(paragraph.lines.size());
  layout.size = Vec2(paragraph.width * size, kLineHeight * size + (layout.lineCount - 1) * lineStep);

  // Clamped only after the fitter has read zero or less as no limit. Along such a side the text is
  // aligned about the origin: centred, it reaches equally far to both sides.
  box = glm::max(box, Vec2(0));
  const float fromLeft = static_cast<int>(format.align) * 0.5f;
  const float fromTop = static_cast<int>(format.verticalAlign) * 0.5f;
  // At size 10 a line is 12 high and its capitals 7, so the baseline lies 9.5 below the line's
  // top, with 2.5 left above the capitals and 2.5 below.
  float baseline = box.y - (box.y - layout.size.y) * fromTop - (kLineHeight + kCapHeight) / 2 * size;
  layout.glyphs.reserve(items.size());
  for (const Line& line : paragraph.lines) {
    layout.end = Vec2((box.x - line.width * size) * fromLeft, baseline);
    for (size_t i = line.begin; i < line.end; ++i) {
      TextLayout::Glyph glyph = items[i].glyph;
      glyph.pen = layout.end;
      glyph.advance *= size;
      // Spaces move the pen but yield no glyph, so `end` finishes after the last line's trailing
      // spaces, though its width leaves them out.
      layout.end.x += glyph.advance;
      if (items[i].code != ' ') layout.glyphs.push_back(std::move(glyph));
    }
    baseline -= lineStep;
  }
  return layout;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box) {
  return LayOut(text, format, box, Shaper::Lookup::Main);
}

TextLayout LayOutTextOnThisThread(std::string_view text, const TextFormat& format, Vec2 box) {
  return LayOut(text, format, box, Shaper::Lookup::ThisThread);
}

Vec2 MeasureText(std::string_view text, const TextFormat& format, float width) {
  TextFormat fullSize = format;
  // Without a minimum the text is measured at its full size, and the zero height below sets no
  // limit.
  fullSize.minSize = 0;
  return LayOutText(text, fullSize, Vec2(width, 0)).size;
}

Rect PictureRect(const TextLayout::Glyph& glyph, float fontSize) {
  const float height = kPictureHeight * fontSize;
  const Vec2 half = glyph.picture.Size() * (height / glyph.picture.Size().y / 2);
  // Centred on the capitals: at size 10 a picture is 10.5 high with its middle 3.5 above the
  // baseline, so it reaches 1.75 below.
  const Vec2 center = glyph.pen + Vec2(glyph.advance, kCapHeight * fontSize) / 2.f;
  return Rect::FromCorners(center - half, center + half);
}

namespace {

// Composed at the size that the fields have, then scaled once.
Bitmap ComposeDistanceField(const std::vector<TextLayout::Glyph>& glyphs, Vec2 box, int width, int height,
                            const std::function<const Fonts::Field&(uint32_t)>& fieldOf) {
  Bitmap whole(int(box.x), int(box.y), Color::Black());
  for (const auto& glyph : glyphs) {
    if (glyph.picture) continue;
    const Fonts::Field& field = fieldOf(glyph.id);
    const Vec2 corner = glm::round(glyph.pen + field.bottomLeft * float(Fonts::kFieldEm));
    const int left = int(corner.x);
    // Rows count downwards while the layout's y runs up. In a bitmap 40 high, a field 20 high with
    // its bottom at 10 starts at row 10.
    const int top = whole.height - int(corner.y) - field.pixels.height;
    for (int y = 0; y < field.pixels.height; ++y) {
      for (int x = 0; x < field.pixels.width; ++x) {
        if (!whole.Contains(left + x, top + y)) continue;
        uint8_t* pixel = whole.At(left + x, top + y);
        // Neighbouring fields overlap, and keeping the greater value stops the rim of one glyph
        // from wiping out another.
        std::memset(pixel, std::max(*pixel, *field.pixels.At(x, y)), 3);
      }
    }
  }
  return whole.Resized(width, height);
}

Vec2 FieldBox(float fontSize, int width, int height) {
  return glm::round(Vec2(width, height) * (Fonts::kFieldEm / fontSize));
}

}  // namespace

Bitmap TextDistanceField(std::string_view text, float fontSize, int width, int height) {
  const Vec2 box = FieldBox(fontSize, width, height);
  const auto glyphs = LayOutText(text, {.size = Fonts::kFieldEm, .wrap = false}, box).glyphs;
  return ComposeDistanceField(glyphs, box, width, height, [](uint32_t glyph) -> const Fonts::Field& {
    return Global<Fonts>().DistanceField(glyph);
  });
}

struct GlyphFields {
  // There is no lock, so painters that share this must run one at a time.
  std::unordered_map<uint32_t, Fonts::Field> byGlyph;
};

std::shared_ptr<GlyphFields> MakeGlyphFields() { return std::make_shared<GlyphFields>(); }

std::function<Bitmap()> TextDistanceFieldPainter(std::string_view text, float fontSize, int width, int height,
                                                 std::shared_ptr<GlyphFields> shared) {
  // The text is copied because the painter may run after the caller's view has gone.
  return [text = std::string(text), fontSize, width, height, shared = std::move(shared)] {
    const Vec2 box = FieldBox(fontSize, width, height);
    const auto glyphs = LayOutTextOnThisThread(text, {.size = Fonts::kFieldEm, .wrap = false}, box).glyphs;
    const std::shared_ptr<GlyphFields> fields = shared ? shared : MakeGlyphFields();
    return ComposeDistanceField(glyphs, box, width, height, [&fields](uint32_t glyph) -> const Fonts::Field& {
      // A glyph that comes again, in this text or in another that shares the map, reuses its
      // field. References into the map outlast later insertions.
      auto [entry, isNew] = fields->byGlyph.try_emplace(glyph);
      if (isNew) entry->second = Fonts::DistanceFieldOnThisThread(glyph);
      return entry->second;
    });
  };
}

}  // namespace render
