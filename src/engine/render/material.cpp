/*
 * Keeps materials as handles to shared data, along with the lists of named values that shaders
 * read. Stock materials and those made through `Shared` live in one global table by key, and are
 * built when first asked for. Copying a handle shares its data, so a change through one copy shows
 * in all of them, while `Clone` starts separate data. Access to that data goes through `Get`,
 * which throws on a null handle.
 */
#include "engine/render/material.h"

#include "engine/base/global.h"

struct Material::Data {
  std::string name;
  std::string shader;
  ShaderValues values;
  RenderState state;
};

namespace {

struct SharedMaterials {
  // The transparent comparison lets `Find` search by string view without building a string.
  std::map<std::string, Material, std::less<>> byKey;
  ShaderValues globalValues;
};

// The key, not the shader, tells stock materials apart: "Lit" and "LitTransparent" both use "lit"
// but blend differently.
Material Stock(std::string_view key, std::string_view shader, BlendMode blend) {
  return Material::Shared(key, [&] { return Material(shader, blend); });
}

// A linear search that gives null when the id is absent. The pointer leads into the vector, so
// adding or removing entries can invalidate it.
template <class Entries>
auto* FindIn(Entries& entries, ShaderId id) {
  const auto found = std::ranges::find(entries, id, [](const auto& entry) { return entry.first; });
  return found != entries.end() ? &found->second : nullptr;
}

template <class Value>
void SetIn(std::vector<std::pair<ShaderId, Value>>& entries, ShaderId id, Value value) {
  // Overwriting a known entry keeps one entry per id, which `FindIn` relies on, as it stops at the
  // first match.
  if (Value* known = FindIn(entries, id)) {
    *known = std::move(value);
  } else {
    entries.emplace_back(id, std::move(value));
  }
}

}  // namespace

void ShaderValues::SetVector(ShaderId id, Vec4 value) { SetIn(_vectors, id, value); }

void ShaderValues::SetTexture(ShaderId id, Texture texture) { SetIn(_textures, id, std::move(texture)); }

void ShaderValues::Remove(ShaderId id) {
  const auto named = [id](const auto& entry) { return entry.first == id; };
  // The same id may have both a vector and a texture; both go.
  std::erase_if(_vectors, named);
  std::erase_if(_textures, named);
}

void ShaderValues::Clear() { *this = ShaderValues(); }

Color ShaderValues::GetColor(ShaderId id) const {
  const Vec4 value = GetVector(id);
  return {value.x, value.y, value.z, value.w};
}

// An absent vector reads as zero. Use `FindVector` where absent and zero must differ.
Vec4 ShaderValues::GetVector(ShaderId id) const {
  const Vec4* value = FindVector(id);
  return value ? *value : Vec4(0);
}

Texture ShaderValues::GetTexture(ShaderId id) const {
  const Texture* texture = FindTexture(id);
  return texture ? *texture : Texture();
}

const Vec4* ShaderValues::FindVector(ShaderId id) const { return FindIn(_vectors, id); }

const Texture* ShaderValues::FindTexture(ShaderId id) const { return FindIn(_textures, id); }

ShaderValues& render::GlobalValues() { return Global<SharedMaterials>().globalValues; }

Material::Material(std::string_view shader, BlendMode blend) : _data(std::make_shared<Data>()) {
  _data->name = shader;
  _data->shader = shader;
  _data->state.blend = blend;
  _data->state.depthWrite = blend == BlendMode::Opaque;
}

Material Material::Lit() { return Stock("Lit", "lit", BlendMode::Opaque); }
Material Material::Matte() { return Stock("Matte", "matte", BlendMode::Opaque); }
Material Material::LitTransparent() { return Stock("LitTransparent", "lit", BlendMode::Alpha); }
Material Material::Unlit() { return Stock("Unlit", "unlit", BlendMode::Opaque); }
Material Material::Transparent() { return Stock("Transparent", "unlit", BlendMode::Alpha); }
Material Material::Additive() { return Stock("Additive", "unlit", BlendMode::Additive); }

Material Material::Shared(std::string_view key, const std::function<Material()>& make) {
  // A known key returns at once, and `make` is not called. `make` must not answer with a null
  // material, since cloning that throws before anything is stored.
  if (Material known = Find(key)) return known;
  // A copy, in case `make` answers with a material that has a name already.
  const Material material = make().Clone();
  material._data->name = key;
  return Global<SharedMaterials>().byKey[std::string(key)] = material;
}

Material Material::Find(std::string_view key) {
  const auto& byKey = Global<SharedMaterials>().byKey;
  const auto found = byKey.find(key);
  return found != byKey.end() ? found->second : Material();
}

// Copies name, shader, values and state. The clone compares unequal to its source, because
// equality compares the data pointers.
Material Material::Clone() const {
  Material copy;
  copy._data = std::make_shared<Data>(Get());
  return copy;
}

const std::string& Material::Name() const { return Get().name; }
const std::string& Material::ShaderName() const { return Get().shader; }
// The handle is const but its data is not: writing through this reference changes the material for
// every holder.
ShaderValues& Material::Values() const { return Get().values; }
RenderState& Material::State() const { return Get().state; }

Material::Data& Material::Get() const {
  if (!_data) throw std::logic_error("A null material was used");
  return *_data;
}
