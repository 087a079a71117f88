#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

// Pixels in memory: RGBA bytes with straight alpha, the top row first.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color(0, 0, 0, 0));

  // Nothing when the bytes are not a picture.
  static std::optional<Bitmap> DecodePng(std::string_view bytes);
  std::string EncodePng() const;

  bool Empty() const { return pixels.empty(); }
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Copies `source` with its top left corner at (x, y); what falls outside is dropped.
  void Paste(const Bitmap& source, int x, int y);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
