#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/shader_values.h"

enum class BlendMode { Opaque, Alpha, Additive };
enum class StencilMode { Off, Write, DrawWhereEqual, DrawWhereDifferent };

// How a material's fragments meet what is already drawn.
struct RenderState {
  // Opaque materials draw first. The others follow by sorting order, then queue, then from far to near.
  BlendMode blend = BlendMode::Opaque;
  int queue = 0;  // Lower draws earlier.
  bool depthTest = true;
  bool depthWrite = true;
  bool colorWrite = true;
  bool twoSided = false;
  StencilMode stencil = StencilMode::Off;
  int stencilValue = 1;
};

// A shader of assets/shaders (see the README there) with its values and state. A cheap shared handle,
// null by default: copies are the same material, `Clone` makes another. Renderers with the same mesh
// and material are one draw call, so share materials and put what differs in the renderers' values.
class Material {
 public:
  Material() = default;
  // Blended materials start without depth writes.
  explicit Material(std::string_view shader, BlendMode blend = BlendMode::Opaque);

  // The shared stock materials. Each multiplies the mesh's vertex colours by "_Color".
  static Material Lit();  // Glossy, like a plastic toy.
  static Material Matte();
  static Material LitTransparent();
  static Material Unlit();
  static Material Transparent();
  static Material Additive();

  // The material of that key, which `make` builds the first time. The key becomes its name.
  static Material Shared(std::string_view key, const std::function<Material()>& make);
  // Null unless `Shared` has made it.
  static Material Find(std::string_view key);

  explicit operator bool() const { return _data != nullptr; }
  bool operator==(const Material&) const = default;

  Material Clone() const;
  const std::string& Name() const;
  const std::string& ShaderName() const;
  ShaderValues& Values() const;
  RenderState& State() const;

 private:
  struct Data;
  Data& Get() const;

  std::shared_ptr<Data> _data;
};
