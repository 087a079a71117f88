#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/logging.h"

// What a player could ever hold, far beyond what anyone plays to, and low enough that a sum of two such
// values still fits an int. A value read from a save or a server is brought into these ranges before the
// game adds anything to it, and a longer list is cut.
namespace player_limits {

constexpr int kMaxCoins = 999'999'999;
constexpr int kMaxLevel = 99'999;
constexpr int kMaxBoosters = 9'999;
// An infinite booster counts seconds: a month of them.
constexpr int kMaxInfiniteBoosterSeconds = 30 * 24 * 3600;
// Finished tutorials, their ids' length, and a season pass's milestones.
constexpr size_t kMaxTutorials = 256;
constexpr size_t kMaxTutorialIdLength = 128;
constexpr size_t kMaxSeasonMilestones = 256;

// The value within [low, high], computed without overflow.
constexpr int Bounded(int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

// `value + gain` within [low, high].
constexpr int BoundedSum(int value, int64_t gain, int low, int high) {
  return Bounded(int64_t(value) + std::clamp<int64_t>(gain, INT32_MIN, INT32_MAX), low, high);
}

// Keeps the first `limit` items, and says so in the log when it cuts.
template <class T>
void Cut(std::vector<T>& items, size_t limit, std::string_view what) {
  if (items.size() <= limit) return;
  logging::Warning("{} lists {} entries, more than a player can hold; the first {} are kept", what,
                   items.size(), limit);
  items.resize(limit);
}

}  // namespace player_limits
