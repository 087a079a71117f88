#pragma once

#include <map>
#include <unordered_map>
#include <vector>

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

  // The sprite with at least `scale` texels to each of its own pixels, within reason.
  Region Find(const Sprite& sprite, float scale);
  const Glyph& FindGlyph(uint32_t id);
  // Starts afresh once too much has piled up. Only between drawings.
  void Trim();

 private:
  struct Shelf {
    Texture page;
    int y = 0;
    int height = 0;
    int used = 0;
  };

  Region Insert(const Bitmap& prepared);
  Shelf& ShelfFor(int width, int height);

  std::map<std::pair<std::string, int>, Region> _sprites;  // By key and longer side.
  std::unordered_map<uint32_t, Glyph> _glyphs;
  std::vector<Shelf> _shelves;
  size_t _texels = 0;
};

}  // namespace render
