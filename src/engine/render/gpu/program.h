#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/shader_source.h"
#include "engine/render/gpu/view.h"

namespace render {

// Compiles both stages of plain GLSL into the program and links it. Throws std::runtime_error with the
// driver's words if either stage or the link fails.
void BuildProgram(GlObject& program, const std::string& vertex, const std::string& fragment);

// A compiled shader. Needs a GL context.
class Program {
 public:
  // Compiles it on first use. A shader that does not compile is a fault, once, and then null.
  static Program* Find(std::string_view shader);

  // What a sampler of that name reads: from the first of `sources` that has it, else plain white.
  static Texture TextureFor(ShaderId id, std::span<const ShaderValues* const> sources);

  explicit Program(std::string_view shader);

  const std::string& Name() const { return _name; }
  const ShaderSource& Source() const { return _source; }
  // Makes it current, with the camera's uniforms and, from the first of `sources` that has each, its own.
  void Use(const View& view, std::span<const ShaderValues* const> sources);

 private:
  // Where the camera's uniforms are, found once: a lookup by name costs the driver a search each time.
  struct ViewLocations {
    int viewProjection, cameraPosition, cameraRight, cameraUp, cameraForward, viewSize, orthographic,
        projectionScale, time;
  };

  void SetViewUniforms(const View& view);

  std::string _name;
  ShaderSource _source;
  GlObject _program{GlObject::Kind::Program};
  std::vector<int> _locations;  // Of the source's uniforms.
  ViewLocations _view{};
};

}  // namespace render
