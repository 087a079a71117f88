/*
 * Sends log lines to standard error and to listeners, and keeps the text of each fault. Fault
 * turns an exception into text and then takes the same path through Write as an ordinary line.
 */
#include "engine/base/logging.h"

#include <cstdio>

#include "engine/async/event.h"

namespace logging {
namespace {

// The log belongs to the process: it must hear an engine's first line and its last.
struct Console {
  Level level = Level::Info;
  std::vector<std::string> faults;
  Event<Level, std::string_view> written;
};

Console& TheConsole() {
  static Console console;
  return console;
}

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void Write(Level level, std::string_view text) {
  // Indexed by the Level value, so the order here must match the enum.
  static constexpr std::array kLabels{"info", "warning", "error", "FAULT"};
  Console& console = TheConsole();
  // Stored before the listeners run, so one that asks for FaultCount already counts this fault.
  if (level == Level::Fault) console.faults.emplace_back(text);
  if (level >= console.level) std::fputs(fmt::format("[{}] {}\n", kLabels[int(level)], text).c_str(), stderr);
  console.written.Fire(level, text);
}

void Fault(std::exception_ptr error) { Write(Level::Fault, Describe(error)); }

int FaultCount() { return int(Faults().size()); }

const std::vector<std::string>& Faults() { return TheConsole().faults; }

void ForgetFaults() { TheConsole().faults.clear(); }

void SetConsoleLevel(Level level) { TheConsole().level = level; }

Subscription Listen(std::function<void(Level, std::string_view)> listener) {
  return TheConsole().written.Subscribe(std::move(listener));
}

}  // namespace logging
