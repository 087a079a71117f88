/*
 * Answers questions about the machine and the start options, and holds the window's size. Only the
 * pixels are stored: viewport, size and dpi are worked out from them on each call, so they cannot
 * disagree.
 */
#include "engine/base/platform.h"

#include <unistd.h>

#include "engine/base/global.h"

namespace platform {

std::string Setting(std::string_view key, std::string_view fallback) {
  const auto found = Options().settings.find(key);
  return found == Options().settings.end() ? std::string(fallback) : found->second;
}

std::filesystem::path ShippedAssetFolder() {
  std::error_code error;
  // A link that cannot be read gives an empty path, and the lookup then becomes relative to the
  // working directory.
  const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (std::filesystem::is_directory(programs / "assets", error)) return programs / "assets";
  return programs.parent_path() / "share/doubleton/assets";
}

std::string SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(name);
    // The first variable that is set and not empty decides, even when a later one names Chinese.
    if (locale && *locale) return std::string_view(locale).starts_with("zh") ? "zh-Hans" : "en";
  }
  return "en";
}

// Widened before multiplying, as a byte count overflows 32 bits: 2097152 pages of 4096 bytes give
// 8192.
int SystemMemoryMegabytes() { return int(int64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) >> 20); }

}  // namespace platform

namespace display {
namespace {

constexpr float kPhoneWidthInches = 2.7f;

struct Screen {
  Vec2Int pixels = platform::Options().windowSize;
  Event<> resized;
};

}  // namespace

Vec2 Size() { return Viewport().Size(); }

Rect Viewport() {
  const Vec2 window(WindowPixels());
  // A 1600x960 window gives a width of 540, starting at x = 530; a 400x960 one is clamped to its
  // full 400.
  const float width = math::Clamp(std::round(window.y * kWidestAspect), 1, window.x);
  return {std::floor((window.x - width) / 2), 0, width, window.y};
}

Vec2Int WindowPixels() { return Global<Screen>().pixels; }

float Dpi() { return Size().x / kPhoneWidthInches; }

Event<>& Resized() { return Global<Screen>().resized; }

void SetWindowPixels(Vec2Int size) {
  size = glm::max(size, Vec2Int(1));
  // The new size is stored before the event fires, so handlers that ask for it get the new one. An
  // unchanged size fires nothing.
  if (std::exchange(Global<Screen>().pixels, size) != size) Resized().Fire();
}

}  // namespace display
