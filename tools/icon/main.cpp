// Paints the game's icon at the sizes that desktops look for, with the engine's own SVG painter, so that the
// launcher's pictures are those that the window shows in its title bar.
// usage: paint-icon SVG FOLDER SIZE...   writes FOLDER/SIZExSIZE/apps/NAME.png, NAME being the SVG's own
#include <filesystem>
#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/render/bitmap.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  if (!file) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
  return bytes.str();
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file.flush()) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App parser("Paints an SVG icon as PNGs of the usual sizes.", "paint-icon");
  std::string svg;
  std::string folder;
  std::vector<int> sizes;
  parser.add_option("SVG", svg, "The icon")->required()->check(CLI::ExistingFile);
  parser.add_option("FOLDER", folder, "Where the sizes' folders go")->required();
  parser.add_option("SIZE", sizes, "Pixels across")->required()->check(CLI::Range(1, 1024));
  CLI11_PARSE(parser, argc, argv);

  try {
    const std::string art = ReadWhole(svg);
    const std::string name = fs::path(svg).stem().string() + ".png";
    for (const int size : sizes) {
      const std::optional<Bitmap> picture = Bitmap::DecodeSvg(art, size, size);
      if (!picture || picture->width != size || picture->height != size) {
        throw std::runtime_error(fmt::format("{} is no square picture", svg));
      }
      WriteWhole(fs::path(folder) / fmt::format("{0}x{0}", size) / "apps" / name, picture->EncodePng());
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "paint-icon: {}\n", error.what());
    return 1;
  }
  return 0;
}
