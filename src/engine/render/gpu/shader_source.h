#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shader_values.h"

namespace render {

// A file of assets/shaders, turned into the two stages of plain GLSL.
struct ShaderSource {
  static constexpr int kMatrixRows = 3;  // The vectors of an instance before its properties.
  static constexpr int kFirstInstanceAttribute = 4;
  static constexpr int kMaxPropertySlots = 9;

  // A named value of a material.
  struct Value {
    std::string name;
    ShaderId id;
    int floats = 0;  // 0 for a texture.
    Vec4 fallback;
    int offset = 0;  // Of a property, in floats from the first.
  };

  // The painter's shaders declare their own vertex inputs; the others draw meshes.
  // Throws std::runtime_error for a missing file or a bad declaration.
  static ShaderSource Load(std::string_view name);

  std::string vertex;
  std::string fragment;
  std::vector<Value> properties;
  std::vector<Value> uniforms;
  int propertySlots = 0;
  // Whether what it draws moves with `u_time`, and, if it does, the properties that gate it: with all of them
  // zero it stands still. The line `still_while_zero _Name;` declares one.
  bool movesWithTime = false;
  std::vector<ShaderId> stillWhileZero;
};

}  // namespace render
