#include "engine/render/gpu/atlas.h"

#include <chrono>

#include "engine/base/global.h"
#include "engine/render/fonts.h"
#include "engine/render/gpu/batch.h"
#include "engine/render/gpu/device.h"

namespace render {
namespace {

// The first page is made before the first frame. One that a frame needs once the pages before are full is
// made in that frame, in sight: a software driver took 11 ms to give a page of the first's size its memory,
// in the frame that a popup over a level first showed in, where a page a quarter of that size fits beside
// the frame's own drawing.
constexpr int kPageSize = 2048;
constexpr int kLaterPageSize = 1024;
constexpr int kSmallestSprite = 16;
constexpr int kLargestPacked = 512;  // A larger sprite gets a texture of its own.
static_assert(kLargestPacked + 2 <= kLaterPageSize, "a packed sprite and its gutter fit on any page");
constexpr int kLargestSprite = 2048;
constexpr size_t kTexelBudget = size_t{8} * kPageSize * kPageSize;
// Vector art painted in a frame in sight: small pictures only, up to about a millisecond's worth. A popup's
// 256-pixel rays took 2.1 ms alone in the frame that it first showed in, over the town. The rest shows a
// frame or two later, painted by the baker.
constexpr auto kRasterisingPerFrame = std::chrono::milliseconds(1);
constexpr int kLargestPaintedInFrame = 128 * 128;
// Small, as a page a frame of 1024 pixels square took the peak of forty levels from 222 to 326 MB.
constexpr int kStagingSize = 256;

// Sizes go up in steps of a half and a third, so that a growing sprite is rasterised only a few times and
// none is ever shrunk enough to shimmer.
int SizeStep(float pixels) {
  const int wanted = int(std::clamp(std::ceil(pixels), float(kSmallestSprite), float(kLargestSprite)));
  const int power = int(std::bit_ceil(unsigned(wanted)));
  return wanted <= power * 3 / 4 ? power * 3 / 4 : power;
}

// Repeats the outermost pixels once, so that filtering never reads a neighbour in the atlas.
Bitmap WithGutter(const Bitmap& bitmap) {
  Bitmap padded(bitmap.width + 2, bitmap.height + 2);
  for (int y = 0; y < padded.height; ++y) {
    const int row = std::clamp(y - 1, 0, bitmap.height - 1);
    std::memcpy(padded.At(1, y), bitmap.At(0, row), bitmap.width * 4);
    std::memcpy(padded.At(0, y), bitmap.At(0, row), 4);
    std::memcpy(padded.At(padded.width - 1, y), bitmap.At(bitmap.width - 1, row), 4);
  }
  return padded;
}

}  // namespace

Atlas::Region Atlas::Find(const Sprite& sprite, float scale) {
  if (sprite.Key().empty()) return {sprite.AsTexture(), {0, 0, 1, 1}};
  const float naturalSide = std::max(sprite.Size().x, sprite.Size().y);
  const int side = SizeStep(naturalSide * (sprite.IsScalable() ? scale : std::min(scale, 1.f)));
  Region& region = _sprites[{sprite.Key(), side}];
  if (region.texture) return region;

  const Vec2Int size = glm::max(glm::round(sprite.Size() * (side / naturalSide)), Vec2(1));
  if (side > kLargestPacked) {
    _texels += size_t(size.x) * size.y;
    const auto paint = [sprite, size] { return sprite.Rasterise(size.x, size.y); };
    return region = {Texture::Generated(size.x, size.y, paint, {.paintsAnywhere = sprite.IsScalable()}),
                     {0, 0, 1, 1}};
  }
  const auto prepare = [sprite, size] {
    Bitmap pixels = sprite.Rasterise(size.x, size.y);
    pixels.Premultiply();
    pixels.FlipVertically();
    return pixels;
  };
  // A few small pictures a frame are quicker made at once; vector art beyond that goes to the baker.
  const auto key = std::pair(sprite.Key(), side);
  if (const auto baking = _bakingSprites.find(key); baking != _bakingSprites.end()) {
    if (!baking->second.Ready()) return StandInFor(sprite.Key(), side);
    const Bitmap pixels = baking->second.Take();
    _bakingSprites.erase(baking);
    return region = Insert(pixels, region);
  }
  // Vector art that shows at another size already, as a popup's icons do while it springs in, keeps that
  // size until the baker has painted this one: each step of its growth would cost a frame milliseconds. So
  // does art that nobody sees yet, as the home screen's under the loading cover, which waits for it.
  const Region standIn = StandInFor(sprite.Key(), side);
  const bool hasStandIn = standIn.texture != _clear;
  const bool hidden = Global<BatchDrawer>().drawsHidden;
  const bool large = size.x * size.y > kLargestPaintedInFrame;
  if (sprite.IsScalable() &&
      (hasStandIn || hidden || large || _rasterisedThisFrame >= kRasterisingPerFrame)) {
    _bakingSprites.emplace(key, Global<Baker>().Bake<Bitmap>(prepare));
    return standIn;
  }
  const auto start = std::chrono::steady_clock::now();
  region = Insert(prepare(), region);
  _rasterisedThisFrame += std::chrono::steady_clock::now() - start;
  return region;
}

void Atlas::StartFrame() {
  _rasterisedThisFrame = {};
  for (const WaitingForPage& waiting : std::exchange(_waitingForPage, {}))
    *waiting.region = Pack(waiting.prepared);
  _staging = {};
}

// The size of the same picture nearest to the wanted one that is there to draw, or nothing, until the wanted
// one is painted.
Atlas::Region Atlas::StandInFor(const std::string& key, int side) const {
  const Region* nearest = nullptr;
  int nearestGap = 0;
  for (auto size = _sprites.lower_bound({key, 0}); size != _sprites.end() && size->first.first == key;
       ++size) {
    const int gap = std::abs(size->first.second - side);
    if (gap == 0 || !size->second.texture || size->second.texture.IsPainting()) continue;
    if (!nearest || gap < nearestGap) std::tie(nearest, nearestGap) = std::pair(&size->second, gap);
  }
  return nearest ? *nearest : Region{_clear, {0, 0, 1, 1}};
}

const Atlas::Glyph& Atlas::FindGlyph(uint32_t id) {
  if (const auto found = _glyphs.find(id); found != _glyphs.end()) return found->second;
  Baked<Fonts::Field>& baking = BakeGlyph(id);
  Fonts::Field field;
  if (baking.Ready()) {
    field = baking.Take();
  } else if (!Global<BatchDrawer>().drawsHidden && _rasterisedThisFrame < kRasterisingPerFrame) {
    // A letter that shows is not left out while the frame has time for rasterising: a popup with a letter
    // that no text had before would otherwise show without it.
    const auto start = std::chrono::steady_clock::now();
    field = Global<Fonts>().DistanceField(id);
    _rasterisedThisFrame += std::chrono::steady_clock::now() - start;
  } else {
    return _notYet;
  }
  _bakingGlyphs.erase(id);
  return Keep(id, std::move(field), /*straightToPage=*/false);
}

Atlas::Glyph& Atlas::Keep(uint32_t id, Fonts::Field field, bool straightToPage) {
  Glyph& glyph = _glyphs[id];
  if (!field.pixels.Empty()) {
    field.pixels.FlipVertically();
    const Vec2 size = Vec2(field.pixels.width, field.pixels.height) / float(Fonts::kFieldEm);
    glyph.box = Rect::FromCorners(field.bottomLeft, field.bottomLeft + size);
    glyph.region = straightToPage ? Pack(field.pixels) : Insert(field.pixels, glyph.region);
  }
  return glyph;
}

void Atlas::PackLettersMade() {
  for (auto baking = _bakingGlyphs.begin(); baking != _bakingGlyphs.end();) {
    if (!baking->second.Ready()) {
      ++baking;
      continue;
    }
    Keep(baking->first, baking->second.Take(), /*straightToPage=*/true);
    baking = _bakingGlyphs.erase(baking);
  }
}

void Atlas::PrepareCommonLetters() {
  if (std::exchange(_preparedCommonLetters, true)) return;
  for (char32_t code = U' '; code <= U'~'; ++code) PrepareLetter(code);
}

void Atlas::PrepareLetter(char32_t code) {
  const Fonts::Character& character = Global<Fonts>().Find(code);
  if (!character.isEmoji && !_glyphs.contains(character.glyph)) BakeGlyph(character.glyph);
}

bool Atlas::IsLetterMadeOrOnItsWay(char32_t code) const {
  const uint32_t glyph = Global<Fonts>().Find(code).glyph;
  return _glyphs.contains(glyph) || _bakingGlyphs.contains(glyph);
}

Baked<Fonts::Field>& Atlas::BakeGlyph(uint32_t id) {
  auto [entry, isNew] = _bakingGlyphs.try_emplace(id);
  if (isNew) {
    entry->second = Global<Baker>().Bake<Fonts::Field>([id] { return Fonts::DistanceFieldOnThisThread(id); });
  }
  return entry->second;
}

void Atlas::Trim() {
  if (_texels > kTexelBudget) *this = Atlas();
}

Atlas::Region Atlas::Insert(const Bitmap& prepared, Region& kept) {
  _waitingForPage.push_back({prepared, &kept});
  return Stage(WithGutter(prepared));
}

Atlas::Region Atlas::Pack(const Bitmap& prepared) {
  const Bitmap padded = WithGutter(prepared);
  Shelf& shelf = ShelfFor(padded.width, padded.height);
  shelf.page.Data().Write(shelf.used, shelf.y, padded);
  const Vec2 corner(shelf.used + 1, shelf.y + 1);
  shelf.used += padded.width;
  const Vec2 opposite = corner + Vec2(prepared.width, prepared.height);
  const Vec2 page(shelf.page.Width(), shelf.page.Height());
  return {shelf.page, Rect::FromCorners(corner / page, opposite / page)};
}

Atlas::Region Atlas::Stage(const Bitmap& padded) {
  Staging& staging = _staging;
  if (staging.x + padded.width > kStagingSize) staging = {staging.page, 0, staging.y + staging.rowHeight, 0};
  const bool full = staging.y + padded.height > kStagingSize;
  // Once a draw reads it, it is no better than a page.
  if (!staging.page || staging.page.Data().drawnFrom || full) {
    staging = {Texture::Target(std::max(kStagingSize, padded.width), std::max(kStagingSize, padded.height))};
  }
  staging.page.Data().Write(staging.x, staging.y, padded);
  const Vec2 size(staging.page.Width(), staging.page.Height());
  const Vec2 corner(staging.x + 1, staging.y + 1);
  const Vec2 opposite = corner + Vec2(padded.width - 2, padded.height - 2);
  staging.x += padded.width;
  staging.rowHeight = std::max(staging.rowHeight, padded.height);
  return {staging.page, Rect::FromCorners(corner / size, opposite / size)};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
  for (Shelf& shelf : _shelves) {
    const bool suits = height <= shelf.height && height * 3 >= shelf.height * 2 - 16;
    if (suits && shelf.used + width <= shelf.page.Width()) return shelf;
  }
  height = (height + 7) / 8 * 8;
  if (!_shelves.empty()) {
    const Shelf& last = _shelves.back();
    const int top = last.y + last.height;
    if (top + height <= last.page.Height()) return _shelves.emplace_back(Shelf{last.page, top, height});
  }
  Texture page = _firstPage ? std::exchange(_firstPage, {}) : Texture::Target(kLaterPageSize, kLaterPageSize);
  _texels += size_t(page.Width()) * size_t(page.Height());
  return _shelves.emplace_back(Shelf{std::move(page), 0, height});
}

Texture Atlas::MakeFirstPage() {
  if (!_shelves.empty()) return _shelves.front().page;
  if (!_firstPage) {
    _firstPage = Texture::Target(kPageSize, kPageSize);
    _firstPage.Data().Bind(0);
  }
  return _firstPage;
}

}  // namespace render
