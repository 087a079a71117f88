/*
 * Measures how long the driver takes for a fixed scene in the window, in milliseconds a frame.
 * ReferenceFrameMs builds its own program, texture and vertices, draws a few frames untimed, then
 * times the rest and returns their mean. Each frame is two blended layers over the whole window
 * and a grid of small lit shapes. It runs in the current GL context, draws over the window's
 * pixels and changes blending, culling and depth state there.
 */
#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/base/global.h"
#include "engine/base/platform.h"
#include "engine/render/gpu/device.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/render.h"

namespace render {
namespace {

// `u_place` holds an offset in xy and a scale in zw. The position doubles as the normal, which
// holds for a sphere of radius 1 about the origin. Depth is scaled to a tenth, well inside the
// clip range.
constexpr const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform vec4 u_place;
out vec3 v_normal;
void main() {
  v_normal = a_position;
  gl_Position = vec4(u_place.xy + a_position.xy * u_place.zw, -a_position.z * 0.1, 1.0);
})";

// The alpha of 0.9 makes each pixel blend with what is under it, so the window's pixels are read
// as well as written.
constexpr const char* kFragmentSource = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  float light = max(dot(normalize(v_normal), vec3(0.4, 0.6, 0.7)), 0.0);
  o_color = vec4(texture(u_texture, v_normal.xy).rgb * light + pow(light, 30.0), 0.9);
})";

// Untimed frames, so that work the driver puts off to the first draws, such as compiling, stays
// out of the mean.
constexpr int kWarmUpFrames = 3;
constexpr int kQuads = 120;

// A triangle over the whole surface, then facets of a sphere, of which each quad draws the first two.
std::vector<float> Vertices() {
  // The triangle's slanted side passes through the corner (1, 1), so it covers the whole square
  // from -1 to 1. Its three vertices must stay first: the draws below count on the facets starting
  // at vertex 3.
  std::vector<float> vertices = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
  const auto add = [&](int around, int along) {
    // `u` runs from pole to pole, 12 steps of pi/12, and `v` once around, 20 steps of pi/10.
    const float u = around * std::numbers::pi_v<float> / 12, v = along * std::numbers::pi_v<float> / 10;
    vertices.insert(vertices.end(), {std::sin(u) * std::cos(v), std::cos(u), std::sin(u) * std::sin(v)});
  };
  for (int around = 0; around < 12; ++around) {
    for (int along = 0; along < 20; ++along) {
      for (auto [a, b] : {std::pair{0, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}})
        add(around + a, along + b);
    }
  }
  return vertices;
}

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

double ReferenceFrameMs(int frames) {
  if (!HasContext()) return 0;
  // The window is about to be drawn over behind the kept frame's back; without this, the next
  // frame could leave these pixels standing as its own.
  Global<KeptFrame>().Forget();
  GlObject program(GlObject::Kind::Program), texture(GlObject::Kind::Texture), buffer(GlObject::Kind::Buffer),
      vertexArray(GlObject::Kind::VertexArray);
  for (auto [stage, source] :
       {std::pair{GL_VERTEX_SHADER, kVertexSource}, {GL_FRAGMENT_SHADER, kFragmentSource}}) {
    const GLuint shader = Compile(stage, source);
    glAttachShader(program.Name(), shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program.Name());
  glUseProgram(program.Name());

  // On a little-endian machine the bytes are ff 90 30 ff: red 255, green 144, blue 48, opaque.
  const std::vector<uint32_t> texels(256 * 256, 0xff3090ff);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The default filter wants mipmaps. With only level 0 uploaded, the texture would be incomplete
  // and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  const std::vector<float> vertices = Vertices();
  glBindVertexArray(vertexArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
  glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STATIC_DRAW);
  SetFloatAttribute(0, 3, 3 * sizeof(float), 0);

  const Surface window = Surface::WholeWindow();
  window.Bind();
  // The context may still have the state of earlier draws, so what the scene depends on is set
  // here outright.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  const GLint place = glGetUniformLocation(program.Name(), "u_place");
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
    // The last warm-up frame ended in glFinish, so none of its work is left to run into the timed
    // part.
    if (frame == kWarmUpFrames) start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    glUniform4f(place, 0, 0, 1, 1);
    for (int layer = 0; layer < 2; ++layer) glDrawArrays(GL_TRIANGLES, 0, 3);
    for (int quad = 0; quad < kQuads; ++quad) {
      // Ten columns by twelve rows: quad 57 is column 7, row 5, placed at 0.46, -0.3.
      glUniform4f(place, quad % 10 * 0.18f - 0.8f, quad / 10 * 0.1f - 0.8f, 0.09f, 0.05f);
      glDrawArrays(GL_TRIANGLES, 3, 6);
    }
    // GL only queues the draws. Waiting for them here makes the clock cover the drawing itself,
    // and keeps frames from overlapping.
    glFinish();
  }
  glBindVertexArray(0);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / std::max(frames, 1);
}

}  // namespace render
