#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/texture.h"

// A flat picture. A cheap shared handle, null by default; sprites of one key compare equal.
// Vector art is rasterised when it is first drawn, at the size it has on the screen.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(Texture texture);

  // "area/name" is assets/art/area/name.svg (or .png); "emoji:🎁" comes from the emoji font.
  // Null for an unknown key.
  static Sprite Find(std::string_view key);

  explicit operator bool() const { return _data != nullptr; }
  bool operator==(const Sprite&) const = default;

  // Empty for a null sprite and for one made from a texture.
  const std::string& Key() const;
  // The natural size in the art's own pixels; zero for a null sprite.
  Vec2 Size() const;
  // True of vector art.
  bool IsScalable() const;
  Bitmap Rasterise(int width, int height) const;
  // At its natural size, for a shader of your own.
  Texture AsTexture() const;

  struct Data;

 private:
  std::shared_ptr<Data> _data;
};
