#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/bitmap.h"

namespace render {
struct TextureData;
}

// A picture that shaders sample or a camera draws into. A cheap shared handle, null by default;
// nothing reaches the GPU until it is drawn. Shaders see premultiplied alpha, and v = 0 at the bottom.
class Texture {
 public:
  struct Options {
    bool repeat = false;
    bool mipmaps = false;
    // The paint may run on another thread, touching nothing of the main thread's: the texture is drawn
    // clear until it is done, and never holds up a frame.
    bool paintsAnywhere = false;
  };

  Texture() = default;
  explicit Texture(Bitmap pixels);
  Texture(Bitmap pixels, Options options);

  // The art of a sprite key at its natural size, repeating and with mipmaps. Null for an unknown key.
  static Texture Find(std::string_view key);
  // `paint` runs once, when the pixels are first needed, so a run without drawing never pays for it.
  static Texture Generated(int width, int height, std::function<Bitmap()> paint, Options options);
  // A transparent texture for a camera or `render::Blit` to draw into.
  static Texture Target(int width, int height);

  explicit operator bool() const { return _data != nullptr; }
  bool operator==(const Texture&) const = default;

  int Width() const;
  int Height() const;
  Bitmap ReadPixels() const;
  // Whether it paints anywhere and its pixels have not yet reached the GPU, so that it draws clear.
  bool IsPainting() const;

  render::TextureData& Data() const;

 private:
  std::shared_ptr<render::TextureData> _data;
};
