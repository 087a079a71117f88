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
  bool IsLetterMadeOrOnItsWay(char32_t code) const;
  // Packs the letters that the baker has made straight into the pages, where a frame would take them to a
  // page of their own first: before the first frame, which would otherwise draw the cover's texts from two
  // such pages by turns, in over fifty draws where four do.
  void PackLettersMade();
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

  // What a frame packs goes to a page of its own, which no draw has read: a software driver writes into a
  // page that has been drawn from only once the frame's draws so far are done, which held the frame that
  // first showed a picture 1 to 7 ms. The next frame moves it to the atlas's pages before anything is drawn.
  struct Staging {
    Texture page;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
  };
  struct WaitingForPage {
    Bitmap prepared;
    Region* region;  // Where its finder keeps it.
  };

  // Pixels that are premultiplied and bottom row first, for the region that the caller keeps in `kept`.
  Region Insert(const Bitmap& prepared, Region& kept);
  Region Pack(const Bitmap& prepared);
  Region Stage(const Bitmap& padded);
  Region StandInFor(const std::string& key, int side) const;
  Baked<Fonts::Field>& BakeGlyph(uint32_t id);
  // The glyph of that field, whose pixels go to a page of their own first unless `straightToPage`.
  Glyph& Keep(uint32_t id, Fonts::Field field, bool straightToPage);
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
  Staging _staging;
  std::vector<WaitingForPage> _waitingForPage;
  size_t _texels = 0;
};

}  // namespace render
