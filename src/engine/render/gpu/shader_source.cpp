/*
 * Assembles a shader asset into the GLSL ES text of a vertex and a fragment stage, with a list of
 * its properties and uniforms. ShaderSource::Load feeds files to an Assembler in a fixed order;
 * Include walks their lines, and AddLine either records a declaration or appends the line to the
 * shared, vertex or fragment text. Finish packs the properties into per-instance vectors, writes
 * the declarations that both stages need for them, and joins the texts. It moves the result out,
 * so an Assembler serves one shader.
 */
#include "engine/render/gpu/shader_source.h"

#include <sstream>

#include "engine/system/files.h"

namespace render {
namespace {

// GLSL wants `#version` on the first line, so Finish puts this ahead of everything. The fragment
// stage has no default precision for floats in GLSL ES, hence the second line.
constexpr std::string_view kVersion = "#version 300 es\nprecision highp float;\n";

// "<keyword> <type> <name> [= <numbers>];". Nothing for a type that a material cannot set.
std::optional<ShaderSource::Value> ParseValue(std::string declaration) {
  static const std::map<std::string, int> floatsOf = {
      {"sampler2D", 0}, {"float", 1}, {"vec2", 2}, {"vec3", 3}, {"vec4", 4}};
  declaration = declaration.substr(0, declaration.find(';'));
  // With the punctuation blanked, `property vec4 _Tint = vec4(1, 0.5, 0, 1);` reads as the words
  // property, vec4, _Tint, vec4, 1, 0.5, 0, 1. The loop below drops the second vec4 by its being
  // the type's name.
  std::ranges::replace_if(declaration, [](char c) { return std::strchr("=(),", c) != nullptr; }, ' ');
  std::istringstream words(declaration);
  std::string keyword, type, name;
  words >> keyword >> type >> name;
  // Only names that begin with an underscore are a material's. AddLine leaves another uniform in
  // the text as it is, but throws for such a property.
  if (!floatsOf.contains(type) || !name.starts_with('_')) return std::nullopt;

  ShaderSource::Value value{name, ShaderId(name), floatsOf.at(type)};
  std::vector<float> numbers;
  for (std::string word; words >> word;) {
    if (word != type) numbers.push_back(std::strtof(word.c_str(), nullptr));
  }
  // A short list repeats its last number, as a GLSL constructor of one number does: `vec3(0.5)`
  // gives 0.5 three times.
  for (size_t i = 0; i < size_t(value.floats) && !numbers.empty(); ++i) {
    value.fallback[i] = numbers[std::min(i, numbers.size() - 1)];
  }
  return value;
}

// Sorts the lines of a file, and of those it includes, into the stages.
class Assembler {
 public:
  enum Section { kShared, kVertex, kFragment };

  void Include(const std::string& name, Section section) {
    // Each file goes in once. A second include of it does nothing, which also ends files that
    // include each other.
    if (!_included.insert(name).second) return;
    // Holds for the prelude's own lines only, not for files that it includes, and is put back
    // below when this file ends.
    const bool wasInPrelude = std::exchange(_inPrelude, name == "include/prelude");
    const std::optional<std::string> text = files::ReadAsset("shaders/" + name + ".glsl");
    if (!text) throw std::runtime_error(fmt::format("there is no shaders/{}.glsl", name));
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("#vertex")) {
        // `section` is this call's own copy: a stage marker in an included file lasts to that
        // file's end, and the file that included it goes on in the section it was in.
        section = kVertex;
        _hasVertexStage = true;
      } else if (line.starts_with("#fragment")) {
        section = kFragment;
      } else {
        AddLine(line, section);
      }
    }
    _inPrelude = wasInPrelude;
  }

  bool HasVertexStage() const { return _hasVertexStage; }

  ShaderSource Finish() {
    // Must come first, as the loops below read the slots and offsets that it assigns.
    PackProperties();
    std::string vertexHead, fragmentHead, copies;
    for (int slot = 0; slot < _source.propertySlots; ++slot) {
      // Slot 0 is at location 4 + 3 + 0 = 7, and the last allowed slot, 8, at 15, the highest that
      // GLSL ES 3.00 is sure to offer.
      const int location = ShaderSource::kFirstInstanceAttribute + ShaderSource::kMatrixRows + slot;
      vertexHead += fmt::format("layout(location = {0}) in vec4 i_slot{1};\nflat out vec4 v_slot{1};\n",
                                location, slot);
      fragmentHead += fmt::format("flat in vec4 v_slot{};\n", slot);
      copies += fmt::format("  v_slot{0} = i_slot{0};\n", slot);
    }
    for (const auto& property : _source.properties) {
      // Offset 5 with two floats is slot 1, components yz, so the name becomes `i_slot1.yz` in the
      // vertex stage and `v_slot1.yz` in the fragment stage.
      const auto parts = std::string_view("xyzw").substr(property.offset % 4, property.floats);
      vertexHead += fmt::format("#define {} i_slot{}.{}\n", property.name, property.offset / 4, parts);
      fragmentHead += fmt::format("#define {} v_slot{}.{}\n", property.name, property.offset / 4, parts);
    }
    // The shader's own `main` is renamed, so that the generated one can pass the slots on to the
    // fragment stage before calling it. `varying` turns into `out` here and `in` below, so one
    // shared declaration serves both stages.
    _source.vertex = fmt::format(
        "{}{}#define varying out\n#define main VertexMain\n{}{}#undef main\n"
        "void main() {{\n{}  VertexMain();\n}}\n",
        kVersion, vertexHead, _text[kShared], _text[kVertex], copies);
    _source.fragment = fmt::format("{}{}#define varying in\nout vec4 o_color;\n{}{}", kVersion, fragmentHead,
                                   _text[kShared], _text[kFragment]);
    return std::move(_source);
  }

 private:
  void AddLine(std::string line, Section section) {
    if (line.starts_with("still_while_zero ")) {
      std::istringstream words(line.substr(0, line.find(';')));
      std::string keyword, name;
      words >> keyword >> name;
      _source.stillWhileZero.emplace_back(name);
      return;
    }
    // Only a line that starts with `//` is exempt; a mention of `u_time` in a comment after code
    // counts as use.
    if (!_inPrelude && line.find("u_time") != line.npos && !line.starts_with("//"))
      _source.movesWithTime = true;
    if (line.starts_with("#include")) {
      const size_t open = line.find('"') + 1;
      return Include(line.substr(open, line.find('"', open) - open), section);
    }
    // The line itself stays out of the text, as Finish defines the name instead. A texture is
    // refused because properties travel as floats of an instance.
    if (line.starts_with("property ")) {
      const auto value = ParseValue(line);
      if (!value || value->floats == 0) throw std::runtime_error("bad property: " + line);
      return AddOnce(_source.properties, *value);
    }
    if (const auto value = line.starts_with("uniform ") ? ParseValue(line) : std::nullopt) {
      AddOnce(_source.uniforms, *value);
      // GLSL ES allows no initial value on a uniform, so `uniform float _Speed = 2.0;` goes into
      // the text without it; the number lives on as the fallback.
      line = line.substr(0, line.find_first_of("=;")) + ";";
    }
    _text[section] += line + "\n";
  }

  static void AddOnce(std::vector<ShaderSource::Value>& values, const ShaderSource::Value& value) {
    // The first declaration of a name wins, and with it its fallback.
    if (std::ranges::count(values, value.id, &ShaderSource::Value::id) == 0) values.push_back(value);
  }

  // Largest first, each into the first vector that has room.
  void PackProperties() {
    // Sizes 1, 3, 4, 2 are placed as 4, 3, 2, 1: the 4 fills slot 0, the 3 goes to slot 1, the 2
    // to slot 2, and the 1 into the last float of slot 1, at offset 7. No property straddles two
    // vectors, which the swizzles in Finish rely on.
    std::ranges::stable_sort(_source.properties, std::greater(), &ShaderSource::Value::floats);
    std::vector<int> used;
    for (auto& property : _source.properties) {
      size_t slot = 0;
      while (slot < used.size() && used[slot] + property.floats > 4) ++slot;
      if (slot == used.size()) used.push_back(0);
      property.offset = int(slot) * 4 + used[slot];
      used[slot] += property.floats;
    }
    _source.propertySlots = int(used.size());
    if (_source.propertySlots > ShaderSource::kMaxPropertySlots)
      throw std::runtime_error("too many properties");
  }

  ShaderSource _source;
  std::array<std::string, 3> _text;
  std::set<std::string> _included;
  bool _hasVertexStage = false;
  bool _inPrelude = false;
};

}  // namespace

ShaderSource ShaderSource::Load(std::string_view name) {
  Assembler assembler;
  assembler.Include("include/prelude", Assembler::kShared);
  if (!name.starts_with("painter/")) assembler.Include("include/mesh_inputs", Assembler::kVertex);
  assembler.Include(std::string(name), Assembler::kShared);
  // Whether the shader has a vertex stage of its own is known only once it and its includes are
  // read, so this comes last.
  if (!assembler.HasVertexStage()) assembler.Include("include/standard_vertex", Assembler::kShared);
  return assembler.Finish();
}

}  // namespace render
