#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/base/math.h"

// How the program was started.
struct EngineOptions {
  std::filesystem::path dataFolder;
  // Searched in order; the shipped assets come last.
  std::vector<std::filesystem::path> assetFolders;
  uint64_t seed = 0;
  // Without it the calendar clock is the machine's.
  std::optional<double> startTime;
  // Seconds that the device's time zone adds to UTC. Without it the machine's zone, or UTC with a start time.
  std::optional<int> utcOffset;
  Vec2Int windowSize{540, 960};
  // "en" or "zh-Hans"; empty unless the player forced one.
  std::string language;
  std::map<std::string, std::string, std::less<>> settings;
  // No sound, and no drawing unless it is asked for.
  bool headless = true;
  // Frames come as fast as the machine goes, each 1/60 s after the last. A server's answer then reaches
  // the game on the frame after its request, however long the server takes, so that a run replays the same.
  bool virtualClock = false;
};

namespace platform {

const EngineOptions& Options();
// The value of --set KEY=VALUE.
std::string Setting(std::string_view key, std::string_view fallback = "");
// For what the program itself starts, such as a server whose address only exists once it runs.
void SetSetting(const std::string& key, std::string value);
// The assets that ship with the program, found from where the executable lies.
std::filesystem::path ShippedAssetFolder();
// "en" or "zh-Hans", by the locale variables.
std::string SystemLanguage();
int SystemMemoryMegabytes();

bool HasFocus();
// Components hear these through their hooks; the events serve everything else.
Event<bool>& FocusChanged();
Event<bool>& PauseChanged();
Event<>& Quitting();

// Ends the program after this frame, by the quit that saves.
void Quit();
// As Quit, but the program prints `reason` and ends with a non-zero status.
void Fail(std::string reason);

}  // namespace platform

// The part of the window that the game is drawn in: all of it, unless it is wider than 9:16.
namespace display {

// The widest the viewport gets, as width / height.
inline constexpr float kWidestAspect = 9.f / 16;

// In pixels. Touches and screen positions count from its bottom left.
Vec2 Size();
// Where it lies in the window's pixels, and the size of those.
Rect Viewport();
Vec2Int WindowPixels();
// As if the viewport were a phone's screen, so that thresholds in inches feel the same at any size.
float Dpi();
Event<>& Resized();
void SetWindowPixels(Vec2Int size);

}  // namespace display
