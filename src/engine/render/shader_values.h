#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

// The name of a shader property, hashed at compile time: `constexpr ShaderId TintColor = "_TintColor";`
class ShaderId {
 public:
  constexpr ShaderId() = default;
  constexpr ShaderId(const char* name) : ShaderId(std::string_view(name)) {}
  constexpr explicit ShaderId(std::string_view name) {
    for (char letter : name) _hash = (_hash ^ static_cast<uint8_t>(letter)) * 16777619u;
  }
  constexpr bool operator==(const ShaderId&) const = default;

 private:
  uint32_t _hash = 2166136261u;
};

// Values for shader properties. A draw takes each property from the first that has it: the renderer,
// the material, `render::GlobalValues()`, the default in the shader. Unknown names are ignored.
class ShaderValues {
 public:
  void SetFloat(ShaderId id, float value) { SetVector(id, Vec4(value, 0, 0, 0)); }
  void SetColor(ShaderId id, Color value) { SetVector(id, Vec4(value.r, value.g, value.b, value.a)); }
  void SetVector(ShaderId id, Vec4 value);
  void SetTexture(ShaderId id, Texture texture);
  void Remove(ShaderId id);
  void Clear();

  // Zero, or null, for what was never set.
  float GetFloat(ShaderId id) const { return GetVector(id).x; }
  Color GetColor(ShaderId id) const;
  Vec4 GetVector(ShaderId id) const;
  Texture GetTexture(ShaderId id) const;

  bool operator==(const ShaderValues&) const = default;
  bool Has(ShaderId id) const { return FindVector(id) || FindTexture(id); }
  bool Empty() const { return _vectors.empty() && _textures.empty(); }
  const Vec4* FindVector(ShaderId id) const;
  const Texture* FindTexture(ShaderId id) const;
  bool AnyTexture(const std::function<bool(const Texture&)>& test) const {
    return std::ranges::any_of(_textures, [&](const auto& entry) { return test(entry.second); });
  }

 private:
  std::vector<std::pair<ShaderId, Vec4>> _vectors;
  std::vector<std::pair<ShaderId, Texture>> _textures;
};

namespace render {
ShaderValues& GlobalValues();
}
