/*
 * Turns the ways of drawing a shader into lines of text and back, and to and from a RenderState.
 * Text writes the fields in a fixed order with one character for each switch, and Parse reads the
 * same order, checks each word and gives nothing if one is off. ParseShaderVariants runs Parse
 * over a whole list and keeps the lines that pass. A field added to the variant has to be added to
 * Text and Parse alike, or it is lost on the way.
 */
#include "engine/render/gpu/shader_variant.h"

#include <sstream>

namespace render {
namespace {

char Flag(bool on) { return on ? '1' : '0'; }

std::optional<bool> ReadFlag(char flag) {
  if (flag != '0' && flag != '1') return std::nullopt;
  return flag == '1';
}

// `count` is the number of the enum's values, at most ten, as each is one digit: with a count of
// 3, "2" is the third value and "3" is refused. An enum that grows needs its count raised in
// Parse, or lines with the new value are dropped.
template <class Enum>
std::optional<Enum> ReadEnum(const std::string& word, int count) {
  if (word.size() != 1 || word[0] < '0' || word[0] >= '0' + count) return std::nullopt;
  return static_cast<Enum>(word[0] - '0');
}

}  // namespace

RenderState ShaderVariant::State() const {
  RenderState state;
  state.blend = blend;
  state.depthTest = depthTest;
  state.depthWrite = depthWrite;
  state.colorWrite = colorWrite;
  state.twoSided = twoSided;
  state.stencil = stencil;
  return state;
}

// The mirror of State: both must copy the same fields, or a state taken in here would come back
// changed.
void ShaderVariant::SetState(const RenderState& state) {
  blend = state.blend;
  depthTest = state.depthTest;
  depthWrite = state.depthWrite;
  colorWrite = state.colorWrite;
  twoSided = state.twoSided;
  stencil = state.stencil;
}

// "lit 0 11100 0 0 10110 00000": the shader; the blending; depth test and write, colour write, two sides and
// the stencil; the surface and its samples; a sampler's mipmaps, repeat, width and height of powers of two
// and painting, each.
std::string ShaderVariant::Text() const {
  // The shader's name must have no blanks, as Parse splits the line at them. The stencil shares a
  // word with the four switches, so it has to stay a single digit.
  std::string text =
      fmt::format("{} {} {}{}{}{}{} {} {}", shader, int(blend), Flag(depthTest), Flag(depthWrite),
                  Flag(colorWrite), Flag(twoSided), int(stencil), int(surface), samples);
  // Their number varies, so they come last, and Parse reads them to the end of the line.
  for (const Sampler& sampler : samplers) {
    text +=
        fmt::format(" {}{}{}{}{}", Flag(sampler.mipmaps), Flag(sampler.repeat),
                    Flag(sampler.wideByPowerOfTwo), Flag(sampler.highByPowerOfTwo), Flag(sampler.painting));
  }
  return text;
}

std::optional<ShaderVariant> ShaderVariant::Parse(std::string_view line) {
  std::istringstream words{std::string(line)};
  ShaderVariant variant;
  std::string blend, switches, surface;
  // Fails if a word is missing or the samples are not a number. A line may end here, for a shader
  // without samplers.
  if (!(words >> variant.shader >> blend >> switches >> surface >> variant.samples)) return std::nullopt;
  const auto blendMode = ReadEnum<BlendMode>(blend, 3);
  const auto surfaceKind = ReadEnum<Surface>(surface, 3);
  // The length is checked before the switches are picked out by index below.
  if (!blendMode || !surfaceKind || switches.size() != 5 || variant.samples < 0 || variant.samples > 64) {
    return std::nullopt;
  }
  // "11100" reads as depth test, depth write and colour write on, two sides off and stencil mode
  // 0.
  const auto depthTest = ReadFlag(switches[0]), depthWrite = ReadFlag(switches[1]),
             colorWrite = ReadFlag(switches[2]), twoSided = ReadFlag(switches[3]);
  const auto stencil = ReadEnum<StencilMode>(switches.substr(4), 4);
  if (!depthTest || !depthWrite || !colorWrite || !twoSided || !stencil) return std::nullopt;
  variant.blend = *blendMode;
  variant.depthTest = *depthTest;
  variant.depthWrite = *depthWrite;
  variant.colorWrite = *colorWrite;
  variant.twoSided = *twoSided;
  variant.stencil = *stencil;
  variant.surface = *surfaceKind;
  for (std::string word; words >> word;) {
    // One malformed word drops the whole line, so a variant never comes back with only some of its
    // samplers.
    if (word.size() != 5) return std::nullopt;
    const auto mipmaps = ReadFlag(word[0]), repeat = ReadFlag(word[1]), wide = ReadFlag(word[2]),
               high = ReadFlag(word[3]), painting = ReadFlag(word[4]);
    if (!mipmaps || !repeat || !wide || !high || !painting) return std::nullopt;
    variant.samplers.push_back({*mipmaps, *repeat, *wide, *high, *painting});
  }
  return variant;
}

std::vector<ShaderVariant> ParseShaderVariants(std::string_view text) {
  std::vector<ShaderVariant> variants;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('#')) continue;
    // An empty or malformed line is passed over without a word, and the rest keep their order.
    // Repeated lines are kept as they are.
    if (std::optional<ShaderVariant> variant = ShaderVariant::Parse(line))
      variants.push_back(std::move(*variant));
  }
  return variants;
}

}  // namespace render
