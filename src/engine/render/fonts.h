#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace render {

// The installed fonts: a rounded Latin one, with Chinese and colour emoji to fall back on.
class Fonts {
 public:
  static constexpr int kFieldEm = 64;  // Pixels to the em in a distance field.

  struct Character {
    uint32_t glyph = 0;
    float advance = 0;  // In ems.
    bool isEmoji = false;
  };
  // A glyph's distance field, the same in all four channels.
  struct Field {
    Bitmap pixels;
    Vec2 bottomLeft;  // From the pen, in ems.
  };

  Fonts();
  ~Fonts();

  const Character& Find(char32_t code);
  // The same, with faces of the calling thread's own, so any thread may call it.
  static Character FindOnThisThread(char32_t code);
  // Kept, since making one takes milliseconds.
  const Field& DistanceField(uint32_t glyph);
  // Made afresh with faces of the calling thread's own, so any thread may call it.
  static Field DistanceFieldOnThisThread(uint32_t glyph);

  static constexpr int kEmojiSize = 128;
  bool HasEmoji(char32_t code);
  Bitmap Emoji(char32_t code);

 private:
  struct Faces;

  static Faces& ThisThreadsFaces();
  static Field MakeDistanceField(Faces& faces, uint32_t glyph);

  std::unique_ptr<Faces> _faces;
  std::unordered_map<uint32_t, Field> _fields;
};

// Takes the first character off UTF-8 text that is not empty. A bad byte reads as U+FFFD.
char32_t TakeCharacter(std::string_view& text);

}  // namespace render
