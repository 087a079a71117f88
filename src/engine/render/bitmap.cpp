/*
 * Loads, saves and edits images kept as four bytes per pixel in RGBA order, with rows packed
 * without padding. Both decoders end in FromSurface, which converts whatever SDL_image delivers to
 * that layout. Single pixels pass as float colours through Pixel and SetPixel, which treat places
 * outside the image as clear or ignore them. Resized builds on these and on Average, while the
 * flip and the alpha conversions change the bytes in place.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <charconv>
#include <regex>
#include <string>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The reader refers to the bytes without copying them, so they must outlive it.
SDL_RWops* Reader(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Takes over the surface.
std::optional<Bitmap> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  // Owned from here on, so the loaded surface is freed even if the conversion fails.
  Surface source(loaded, SDL_FreeSurface);
  Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return std::nullopt;
  Bitmap bitmap(rgba->w, rgba->h);
  for (int y = 0; y < bitmap.height; ++y) {
    // Copied row by row, because a surface's pitch may be larger than its width in bytes.
    std::memcpy(bitmap.At(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, bitmap.width * 4);
  }
  return bitmap;
}

// Adding a half rounds to the nearest byte: 0.5 becomes 128. Values outside 0 to 1 are clamped
// first, since the cast could not hold them.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); }

// The mean colour of an area of at least a pixel, weighted by coverage and by alpha.
Color Average(const Bitmap& bitmap, Vec2 low, Vec2 high) {
  Vec4 sum(0);
  float area = 0;
  for (int y = std::max(0, int(low.y)); y < high.y && y < bitmap.height; ++y) {
    for (int x = std::max(0, int(low.x)); x < high.x && x < bitmap.width; ++x) {
      // The part of this pixel that lies in the area: from 0.5 to 2, pixel 0 counts half and pixel
      // 1 fully.
      const Vec2 covered = glm::min(high, Vec2(x + 1, y + 1)) - glm::max(low, Vec2(x, y));
      const Color pixel = bitmap.Pixel(x, y);
      // Weighting by alpha keeps the hidden colour of clear pixels out: opaque red beside
      // transparent black averages to pure red at alpha 0.5.
      sum += Vec4(pixel.r, pixel.g, pixel.b, 1) * (pixel.a * covered.x * covered.y);
      // Only the area inside the bitmap is counted, so edges do not fade.
      area += covered.x * covered.y;
    }
  }
  // Nothing visible was covered, and the division below would be by zero.
  if (sum.w <= 0) return Color::Clear();
  return Color(sum.x / sum.w, sum.y / sum.w, sum.z / sum.w, sum.w / area);
}

// The SVG painter reads a gradient's bounding-box coordinates only as percentages: given as the plain
// fractions that SVG also allows ("0", "0.38", "1"), it paints the gradient flat, in its last stop's colour.
// So each plain number of a gradient that measures by its shape's box becomes the same percentage.
std::string WithGradientFractionsAsPercentages(std::string_view text) {
  static const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  // The number must be followed directly by the closing quote, so values that are already
  // percentages do not match and stay as they are.
  static const std::regex fraction(R"re(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)="(-?(?:[0-9]+\.?[0-9]*|\.[0-9]+))")re");
  std::string result;
  result.reserve(text.size() + 64);
  auto rest = text.begin();
  for (std::cregex_iterator tag(text.begin(), text.end(), gradient), end; tag != end; ++tag) {
    result.append(rest, (*tag)[0].first);
    const std::string element = tag->str();
    // These coordinates are real lengths and not fractions of a box, so the tag is copied
    // unchanged.
    if (element.find("userSpaceOnUse") != std::string::npos) {
      result += element;
    } else {
      std::string rewritten;
      auto from = element.cbegin();
      for (std::sregex_iterator value(element.begin(), element.end(), fraction), none; value != none;
           ++value) {
        rewritten.append(from, (*value)[0].first);
        const std::string number = (*value)[2].str();
        double fraction = 0;
        std::from_chars(number.data(), number.data() + number.size(), fraction);
        // For example, x2="0.38" becomes x2="38%".
        rewritten += fmt::format("{}=\"{:g}%\"", (*value)[1].str(), fraction * 100);
        from = (*value)[0].second;
      }
      rewritten.append(from, element.cend());
      result += rewritten;
    }
    rest = (*tag)[0].second;
  }
  result.append(rest, text.end());
  return result;
}

}  // namespace

// Negative sizes become 0. The pixel count uses this-> to get the clamped members and not the
// parameters of the same name, and size_t keeps the product from overflowing an int.
Bitmap::Bitmap(int width, int height, Color fill)
    : width(std::max(width, 0)), height(std::max(height, 0)), pixels(size_t{4} * this->width * this->height) {
  const uint8_t bytes[] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], bytes, 4);
}

std::optional<Bitmap> Bitmap::DecodePng(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  // The 1 makes SDL_image close the reader, even on failure.
  return FromSurface(IMG_LoadTyped_RW(Reader(bytes), 1, "PNG"));
}

std::optional<Bitmap> Bitmap::DecodeSvg(std::string_view text, int width, int height) {
  if (text.empty()) return std::nullopt;
  const std::string readable = WithGradientFractionsAsPercentages(text);
  SDL_RWops* reader = Reader(readable);
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(reader, width, height);
  // The SVG loader leaves its reader open, unlike the PNG call above.
  SDL_RWclose(reader);
  return FromSurface(surface);
}

std::string Bitmap::EncodePng() const {
  if (Empty()) return {};
  // The surface only borrows the pixels; freeing it leaves them alone, and saving only reads them.
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                     width * 4, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
  // Room for pixels that do not compress at all.
  std::string bytes(pixels.size() + pixels.size() / 64 + height + 1024, '\0');
  SDL_RWops* writer = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool saved = IMG_SavePNG_RW(surface.get(), writer, 0) == 0;
  // The position is the number of bytes written, so it must be read before the writer is closed.
  bytes.resize(SDL_RWtell(writer));
  SDL_RWclose(writer);
  if (!saved) throw std::runtime_error(fmt::format("Cannot encode a PNG: {}", SDL_GetError()));
  return bytes;
}

Color Bitmap::Pixel(int x, int y) const {
  if (!Contains(x, y)) return Color::Clear();
  const uint8_t* pixel = At(x, y);
  return Color(pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (!Contains(x, y)) return;
  const uint8_t bytes[] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::memcpy(At(x, y), bytes, 4);
}

// Overwrites without blending and clips to this bitmap. With x = -2 and a source 5 wide, columns 2
// to 4 of the source land at 0 to 2.
void Bitmap::Paste(const Bitmap& source, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + source.width, width);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
    std::memcpy(At(left, row), source.At(left - x, row - y), (right - left) * 4);
  }
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  Bitmap result(newWidth, newHeight);
  const Vec2 step = Vec2(width, height) / Vec2(newWidth, newHeight);
  // Shrinking averages all that a new pixel covers: from 4 to 2 wide, pixel 0 takes columns 0 and
  // 1. Enlarging still averages a full pixel's width, which blends neighbours: from 2 to 4 wide,
  // pixel 1 spans 0.25 to 1.25, three parts of column 0 to one of column 1.
  const Vec2 reach = glm::max(step, Vec2(1)) * 0.5f;
  for (int y = 0; y < newHeight; ++y) {
    for (int x = 0; x < newWidth; ++x) {
      const Vec2 center = (Vec2(x, y) + 0.5f) * step;
      result.SetPixel(x, y, Average(*this, center - reach, center + reach));
    }
  }
  return result;
}

void Bitmap::FlipVertically() {
  // Stopping at half the height keeps rows from being swapped back; the middle row of an odd
  // height stays put.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(At(0, y), At(0, y) + width * 4, At(0, height - 1 - y));
}

void Bitmap::Premultiply() {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Adding 127 rounds to nearest: 3 at alpha 128 is 1.506 and becomes 2, not 1.
    for (size_t c = i; c < i + 3; ++c) pixels[c] = (pixels[c] * pixels[i + 3] + 127) / 255;
  }
}

void Bitmap::Unpremultiply() {
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const int alpha = pixels[i + 3];
    // Alpha 0 would divide by zero, and alpha 255 changes nothing.
    if (alpha == 0 || alpha == 255) continue;
    // A colour above its alpha is capped: 200 at alpha 100 would give 510, which does not fit a
    // byte.
    for (size_t c = i; c < i + 3; ++c) pixels[c] = std::min(pixels[c] * 255 / alpha, 255);
  }
}
