#pragma once

#include <chrono>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/render/gpu/baker.h"
#include "engine/render/sprite.h"

namespace render {

// Sprites and glyphs, packed into a few large textures as they are first drawn. Needs a GL context.
class Atlas {
 public:
  struct Region {
    Texture texture;
    Rect uv;
  };
  struct Glyph {
    Region region;  // Without a texture if the glyph is blank.
    Rect box;       // From the pen, in ems.
  };

  // The sprite with at least `scale` texels to each of its own pixels, within reason. Vector art too large
  // to pack is painted on the baker, and draws clear until it is done; so is smaller art that some frame has
  // already drawn at another size, or once a frame has spent its time on rasterising, which meanwhile draws
  // at the nearest size it has, or clear.
  Region Find(const Sprite& sprite, float scale);
  // Gives the frame its time for rasterising again.
  void StartFrame();
  // Distance fields are made on the baker. One drawn where it shows before it is done is made at once while
  // the frame has time for rasterising; otherwise its glyph reads as blank until then, and is not drawn.
  const Glyph& FindGlyph(uint32_t id);
  // Starts on the letters that most texts use, once: before the first frame, or after it has asked for its
  // own.
  void PrepareCommonLetters();
  // Starts on a letter on the baker, unless it is made or on its way.
  void PrepareLetter(char32_t code);
  // Starts afresh once too much has piled up. Only between drawings.
  void Trim();
  // Makes the page that the first pictures go to, whose memory a driver takes milliseconds to clear.
  Texture MakeFirstPage();

 private:
  struct Shelf {
    Texture page;
    int y = 0;
    int height = 0;
    int used = 0;
  };

  Region Insert(const Bitmap& prepared);
  Region StandInFor(const std::string& key, int side) const;
  Baked<Fonts::Field>& BakeGlyph(uint32_t id);
  Shelf& ShelfFor(int width, int height);

  std::map<std::pair<std::string, int>, Region> _sprites;  // By key and longer side.
  std::map<std::pair<std::string, int>, Baked<Bitmap>> _bakingSprites;
  std::chrono::steady_clock::duration _rasterisedThisFrame{};
  Texture _clear{Bitmap(1, 1)};
  std::unordered_map<uint32_t, Glyph> _glyphs;
  std::unordered_map<uint32_t, Baked<Fonts::Field>> _bakingGlyphs;
  Glyph _notYet;  // What a glyph reads as while it is made.
  bool _preparedCommonLetters = false;
  std::vector<Shelf> _shelves;
  Texture _firstPage;  // Made ahead, until a shelf takes it.
  size_t _texels = 0;
};

}  // namespace render
