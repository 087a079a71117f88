/*
 * Makes pictures whose pixels come late: the factories and constructors here end in Generated,
 * which only records a size, options and a paint function. Copies of a handle share that record,
 * so what is drawn into one shows in all. ReadPixels prefers what was drawn to what the paint
 * would give.
 */
#include "engine/render/texture.h"

#include "engine/base/global.h"
#include "engine/render/gpu/device.h"
#include "engine/render/sprite.h"

namespace {

struct NamedTextures {
  std::map<std::string, Texture, std::less<>> byKey;
};

}  // namespace

Texture::Texture(Bitmap pixels) : Texture(std::move(pixels), Options()) {}

Texture::Texture(Bitmap pixels, Options options) {
  // The size is read before the capture moves the bitmap away, because the arguments of one call
  // have no fixed order.
  const Vec2Int size(pixels.width, pixels.height);
  *this = Generated(size.x, size.y, [pixels = std::move(pixels)] { return pixels; }, options);
}

Texture Texture::Find(std::string_view key) {
  const Sprite sprite = Sprite::Find(key);
  if (!sprite) return {};
  Texture& texture = Global<NamedTextures>().byKey[sprite.Key()];
  if (!texture) {
    // Rounded up to whole pixels: a sprite of 10.2 by 7 gets 11 by 7.
    const Vec2Int size = glm::ceil(sprite.Size());
    texture = Generated(size.x, size.y, [=] { return sprite.Rasterise(size.x, size.y); },
                        {.repeat = true, .mipmaps = true, .paintsAnywhere = sprite.IsScalable()});
  }
  return texture;
}

Texture Texture::Generated(int width, int height, std::function<Bitmap()> paint, Options options) {
  Texture texture;
  texture._data = std::make_shared<render::TextureData>();
  // A side of 0 or less becomes 1, so a texture that is not null has at least one pixel.
  texture._data->width = std::max(width, 1);
  texture._data->height = std::max(height, 1);
  texture._data->options = options;
  texture._data->paint = std::move(paint);
  return texture;
}

Texture Texture::Target(int width, int height) { return Generated(width, height, nullptr, {}); }

int Texture::Width() const { return _data ? _data->width : 0; }

int Texture::Height() const { return _data ? _data->height : 0; }

bool Texture::IsPainting() const { return _data && _data->options.paintsAnywhere && !_data->texture; }

Bitmap Texture::ReadPixels() const {
  if (!_data) return {};
  if (_data->framebuffer && render::HasContext()) {
    Bitmap drawn = render::Surface::Of(*this).Read();
    drawn.Unpremultiply();
    return drawn;
  }
  return _data->paint ? _data->paint().Resized(Width(), Height()) : Bitmap(Width(), Height());
}

render::TextureData& Texture::Data() const {
  if (!_data) throw std::logic_error("A null texture was used");
  return *_data;
}
