/*
 * Pictures found by key, or made from a texture, share one kind of record: a size and a function
 * that makes the pixels. `Find` loads a key from the emoji font, an SVG or a PNG and remembers the
 * outcome, so handles of one key share a record. `Rasterise` calls the function each time, while
 * `AsTexture` keeps its texture in the record for all of them.
 */
#include "engine/render/sprite.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/render/fonts.h"
#include "engine/system/files.h"

// What a `Sprite` points at.
struct Sprite::Data {
  std::string key;
  Vec2 size;
  bool scalable = false;
  std::function<Bitmap(int width, int height)> rasterise;  // At about that size.
  Texture texture;
};

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

struct NamedSprites {
  std::map<std::string, Sprite, std::less<>> byKey;
};

// Zero if the text is not a picture with a size.
Vec2 SvgSize(const std::string& text) {
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  const pugi::xml_node root = document.child("svg");
  Vec2 size(root.attribute("width").as_float(), root.attribute("height").as_float());
  if (size.x > 0 && size.y > 0) return size;
  // The last two numbers of the viewBox stand in for a missing size: "0 0 64 32" gives 64 by 32.
  float left = 0, top = 0;
  std::istringstream(root.attribute("viewBox").as_string()) >> left >> top >> size.x >> size.y;
  return size;
}

Sprite::Data LoadEmoji(std::string_view character) {
  const char32_t code = character.empty() ? 0 : render::TakeCharacter(character);
  if (code == 0 || !Global<render::Fonts>().HasEmoji(code)) return {};
  return {.size = Vec2(render::Fonts::kEmojiSize),
          .rasterise = [code](int, int) { return Global<render::Fonts>().Emoji(code); }};
}

Sprite::Data LoadSvg(std::string text) {
  // Measured first, because the text then moves into the function, which needs the source to draw
  // at other sizes.
  const Vec2 size = SvgSize(text);
  return {.size = size, .scalable = true, .rasterise = [text = std::move(text)](int width, int height) {
            return Bitmap::DecodeSvg(text, width, height).value_or(Bitmap());
          }};
}

Sprite::Data LoadPng(std::string_view bytes) {
  const Bitmap pixels = Bitmap::DecodePng(bytes).value_or(Bitmap());
  return {.size = Vec2(pixels.width, pixels.height), .rasterise = [pixels](int, int) { return pixels; }};
}

Sprite::Data Load(std::string_view key) {
  if (key.starts_with(kEmojiPrefix)) return LoadEmoji(key.substr(kEmojiPrefix.size()));
  // With both files present the vector art wins.
  if (auto text = files::ReadAsset(fmt::format("art/{}.svg", key))) return LoadSvg(std::move(*text));
  if (auto bytes = files::ReadAsset(fmt::format("art/{}.png", key))) return LoadPng(*bytes);
  return {};
}

}  // namespace

Sprite::Sprite(Texture texture) {
  if (!texture) return;
  // Each call makes a record of its own, so two sprites made from one texture do not compare
  // equal.
  _data = std::make_shared<Data>(Data{.size = Vec2(texture.Width(), texture.Height()),
                                      .rasterise = [texture](int, int) { return texture.ReadPixels(); },
                                      .texture = texture});
}

Sprite Sprite::Find(std::string_view key) {
  if (key.empty()) return {};
  auto& byKey = Global<NamedSprites>().byKey;
  if (auto found = byKey.find(key); found != byKey.end()) return found->second;

  Sprite sprite;
  Data data = Load(key);
  if (data.size.x > 0 && data.size.y > 0) {
    data.key = key;
    sprite._data = std::make_shared<Data>(std::move(data));
  } else {
    logging::Warning("There is no sprite \"{}\"", key);
  }
  // A failed key is stored too, as a null sprite, so it warns once and its files are not looked
  // for again.
  return byKey[std::string(key)] = sprite;
}

const std::string& Sprite::Key() const {
  static const std::string none;
  return _data ? _data->key : none;
}

Vec2 Sprite::Size() const { return _data ? _data->size : Vec2(0); }

bool Sprite::IsScalable() const { return _data && _data->scalable; }

Bitmap Sprite::Rasterise(int width, int height) const {
  // The functions for emoji and PNGs ignore the size asked for, so the result is scaled to it
  // here.
  return _data ? _data->rasterise(width, height).Resized(width, height) : Bitmap(width, height);
}

Texture Sprite::AsTexture() const {
  if (!_data) return {};
  if (!_data->texture) {
    const Vec2Int size = glm::ceil(_data->size);
    // The lambda copies the size and the function instead of holding the record, which itself
    // holds the texture and would otherwise be kept alive by it.
    _data->texture = Texture::Generated(
        size.x, size.y, [size, rasterise = _data->rasterise] { return rasterise(size.x, size.y); },
        {.mipmaps = true, .paintsAnywhere = _data->scalable});
  }
  return _data->texture;
}
