/*
 * Builds GL programs by shader name and sets their uniforms for a draw. Program::Find looks a name
 * up in a global map and on a miss constructs a Program, which loads the source, compiles and
 * links it, and looks up its uniform locations. Use then makes the program current and fills the
 * camera's uniforms and the shader's own, each from the first of the caller's sources that has it.
 * All of it needs a current GL context.
 */
#include "engine/render/gpu/program.h"

#include <GLES3/gl3.h>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"

namespace render {
namespace {

// A float keeps milliseconds for this long; an animation in a shader jumps once when it wraps.
constexpr double kTimePeriod = 3600;

// A null entry in the map is a shader that failed, which is how a failure is remembered. Find
// hands out bare pointers into the entries; adding other shaders does not move them, as each
// Program has its own allocation.
struct Programs {
  std::map<std::string, std::unique_ptr<Program>, std::less<>> byName;
  Texture white{Bitmap(1, 1, Color::White())};
};

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
  // The shader is attached and marked for deletion before its status is read, so the throw below
  // leaves nothing to free but the program.
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It lasts as long as the program.
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return;
  char log[2048] = "";
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  throw std::runtime_error(
      fmt::format("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
}

void Link(GLuint program) {
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return;
  char log[2048] = "";
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  throw std::runtime_error(log);
}

// With no source that has the value, the default written in the shader's declaration stands in.
Vec4 VectorFor(const ShaderSource::Value& value, std::span<const ShaderValues* const> sources) {
  for (const ShaderValues* source : sources) {
    if (const Vec4* vector = source->FindVector(value.id)) return *vector;
  }
  return value.fallback;
}

}  // namespace

Texture Program::TextureFor(ShaderId id, std::span<const ShaderValues* const> sources) {
  for (const ShaderValues* source : sources) {
    // A source may hold the name with an empty texture; it is passed over, so that a later source
    // or the white texture still serves.
    if (const Texture* texture = source->FindTexture(id); texture && *texture) return *texture;
  }
  return Global<Programs>().white;
}

Program* Program::Find(std::string_view shader) {
  auto& byName = Global<Programs>().byName;
  if (auto found = byName.find(shader); found != byName.end()) return found->second.get();
  // The entry is made before the compile. If that throws, it stays null, and later calls return
  // null at once without compiling or logging again.
  auto& program = byName[std::string(shader)];
  try {
    program = std::make_unique<Program>(shader);
  } catch (const std::runtime_error& error) {
    logging::Fault(
        std::make_exception_ptr(std::runtime_error(fmt::format("Shader {}: {}", shader, error.what()))));
  }
  return program.get();
}

void BuildProgram(GlObject& program, const std::string& vertex, const std::string& fragment) {
  AttachStage(program.Name(), GL_VERTEX_SHADER, vertex);
  AttachStage(program.Name(), GL_FRAGMENT_SHADER, fragment);
  Link(program.Name());
}

Program::Program(std::string_view shader) : _name(shader), _source(ShaderSource::Load(shader)) {
  BuildProgram(_program, _source.vertex, _source.fragment);
  for (const auto& uniform : _source.uniforms) {
    // One location for each uniform, in the same order, as Use pairs the two lists by index. A
    // uniform that the driver dropped as unused gets -1, which GL ignores when it is set.
    _locations.push_back(glGetUniformLocation(_program.Name(), uniform.name.c_str()));
  }
  const auto at = [this](const char* name) { return glGetUniformLocation(_program.Name(), name); };
  _view = {.viewProjection = at("u_viewProjection"),
           .cameraPosition = at("u_cameraPosition"),
           .cameraRight = at("u_cameraRight"),
           .cameraUp = at("u_cameraUp"),
           .cameraForward = at("u_cameraForward"),
           .viewSize = at("u_viewSize"),
           .orthographic = at("u_orthographic"),
           .projectionScale = at("u_projectionScale"),
           .time = at("u_time")};
}

void Program::Use(const View& view, std::span<const ShaderValues* const> sources) {
  glUseProgram(_program.Name());
  SetViewUniforms(view);
  // Texture units are given out in the order of the samplers alone: a sampler, a vec4 and a
  // sampler get units 0 and 1.
  int unit = 0;
  for (size_t i = 0; i < _locations.size(); ++i) {
    const ShaderSource::Value& uniform = _source.uniforms[i];
    if (uniform.floats == 0) {
      TextureFor(uniform.id, sources).Data().Bind(unit);
      glUniform1i(_locations[i], unit++);
    } else {
      const std::array setters = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
      const Vec4 value = VectorFor(uniform, sources);
      // The count of floats picks the setter: a vec3 takes index 2, glUniform3fv, which reads x, y
      // and z and leaves w. Textures, with a count of 0, must have been dealt with above, as the
      // index would be -1.
      setters[uniform.floats - 1](_locations[i], 1, &value.x);
    }
  }
}

void Program::SetViewUniforms(const View& view) {
  glUniformMatrix4fv(_view.viewProjection, 1, false, &view.viewProjection[0].x);
  glUniform3fv(_view.cameraPosition, 1, &view.position.x);
  glUniform3fv(_view.cameraRight, 1, &view.right.x);
  glUniform3fv(_view.cameraUp, 1, &view.up.x);
  glUniform3fv(_view.cameraForward, 1, &view.forward.x);
  glUniform2fv(_view.viewSize, 1, &view.size.x);
  glUniform1f(_view.orthographic, view.orthographic);
  glUniform1f(_view.projectionScale, view.projectionScale);
  // The remainder is taken before the narrowing to float: 3605.5 s becomes 5.5. Just below 3600 a
  // float still steps by about a quarter of a millisecond.
  glUniform1f(_view.time, float(std::fmod(frame::Time(), kTimePeriod)));
}

}  // namespace render
