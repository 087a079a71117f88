#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/platform.h"

namespace CLI {
class App;
}

inline constexpr int kUsageErrorStatus = 2;

// Why `value` cannot be the desktop setting `key`, if it cannot.
std::optional<std::string> SettingError(std::string_view key, std::string_view value);

// Parses the options that the game and its tools share, beside any that `parser` has already, and makes the
// player's folder. Gives an exit status if the program should end now, having said why.
std::optional<int> ParseOptions(CLI::App& parser, int argc, char** argv, EngineOptions& options);
