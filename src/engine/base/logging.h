#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/base/subscription.h"

// The console. Error lines are routine in this game; a fault is a bug, and fails any test.
namespace logging {

enum class Level { Info, Warning, Error, Fault };

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

void Fault(std::exception_ptr error);
// The faults so far, and their texts.
int FaultCount();
const std::vector<std::string>& Faults();
// For a test that provokes a fault on purpose.
void ForgetFaults();

// Lines below this level still reach the listeners, but not standard error.
void SetConsoleLevel(Level level);
Subscription Listen(std::function<void(Level, std::string_view)> listener);

}  // namespace logging

// Makes a call into game code; what it throws is logged as a fault and goes no further.
template <class Call>
void Guarded(Call&& call) {
  try {
    call();
  } catch (...) {
    logging::Fault(std::current_exception());
  }
}
