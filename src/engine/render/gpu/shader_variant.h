#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"

namespace render {

// A way of drawing a shader that a driver may compile anew: it may build code of its own for each blending
// and depth, kind of surface and kind of texture that a shader is drawn with, on its first draw that way. A
// software driver takes milliseconds for each where its cache on the disk has it, and a hundred or more where
// it does not. These are the ways that the draws of this game differ in.
struct ShaderVariant {
  enum class Surface { Window, Texture, MultisampledWindow };
  // How a sampler reads its texture: filtering, wrapping, whether its width and its height are powers of two,
  // and whether it reads the clear stand-in of a picture still being painted.
  struct Sampler {
    bool mipmaps = false;
    bool repeat = false;
    bool wideByPowerOfTwo = false;
    bool highByPowerOfTwo = false;
    bool painting = false;
    auto operator<=>(const Sampler&) const = default;
  };

  auto operator<=>(const ShaderVariant&) const = default;

  // As blending, depth, colour, culling and stencil apply it; the stencil's value and the queue are left at
  // their defaults, as no driver compiles for them.
  RenderState State() const;
  void SetState(const RenderState& state);

  // One line, of words without blanks, which `Parse` reads back; nothing for a line that is not one.
  std::string Text() const;
  static std::optional<ShaderVariant> Parse(std::string_view line);

  std::string shader;  // Its name in assets/shaders.
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = false;
  bool depthWrite = false;
  bool colorWrite = true;
  bool twoSided = false;
  StencilMode stencil = StencilMode::Off;
  Surface surface = Surface::Window;
  int samples = 0;                // A pixel's, on a multisampled window.
  std::vector<Sampler> samplers;  // In the order of the shader's samplers.
};

// The ways of the list in assets/shaders/variants.txt, a line each, in the order that the game first draws
// them.
std::vector<ShaderVariant> ParseShaderVariants(std::string_view text);

}  // namespace render
