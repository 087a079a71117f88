#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Pixels in memory: RGBA bytes with straight alpha, the top row first.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::Clear());

  // Nothing when the bytes are not a picture.
  static std::optional<Bitmap> DecodePng(std::string_view bytes);
  // As large as fits the size in the art's own proportions.
  static std::optional<Bitmap> DecodeSvg(std::string_view text, int width, int height);
  std::string EncodePng() const;

  bool Empty() const { return pixels.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Copies `source` with its top left corner at (x, y); what falls outside is dropped.
  void Paste(const Bitmap& source, int x, int y);
  Bitmap Resized(int newWidth, int newHeight) const;

  // To and from the form in which the GPU keeps pixels.
  void FlipVertically();
  void Premultiply();
  void Unpremultiply();

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
