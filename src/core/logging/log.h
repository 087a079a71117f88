#pragma once

#include <string>
#include <string_view>

// The general logger: lines marked up with a colour, bold and italic. The level is the caller's
// choice, and error-level lines are routine; none of them is a fault.
namespace FDebug::debug {

enum class Color { green = 0, black = 1, blue = 2, cyan = 3, white = 4, yellow = 5, red = 6 };

// The master switch, on at start: `FDebug::debug::enable() = false` silences every call below.
bool& enable();

void Log(std::string_view message, Color color = Color::green);
void LogBold(std::string_view message, Color color = Color::green);
void LogItalic(std::string_view message, Color color = Color::green);
void LogBoldItalic(std::string_view message, Color color = Color::green);
void LogWarning(std::string_view message, Color color = Color::green);
void LogWarningBold(std::string_view message, Color color = Color::green);
void LogWarningItalic(std::string_view message, Color color = Color::green);
void LogWarningBoldItalic(std::string_view message, Color color = Color::green);
void LogError(std::string_view message, Color color = Color::green);
void LogErrorBold(std::string_view message, Color color = Color::green);
void LogErrorItalic(std::string_view message, Color color = Color::green);
void LogErrorBoldItalic(std::string_view message, Color color = Color::green);

// A heading between runs of "=", indented by `level`.
void LogTitle(std::string_view title, int level, Color color = Color::green);
void LogWarningTitle(std::string_view title, int level, Color color = Color::green);
void LogErrorTitle(std::string_view title, int level, Color color = Color::green);

std::string Message(std::string_view message, Color color, bool bold, bool italic);
std::string Title(std::string_view title, int level, Color color);
std::string Space(int number);
std::string Character(int number);

}  // namespace FDebug::debug

// Notes for crash reports. This edition sends no reports, so nothing comes of them.
namespace BreadcrumbsLogger {

inline void Log(std::string_view /*message*/) {}
inline void SetCrashlyticsKey(const std::string& /*key*/, const std::string& /*value*/) {}

}  // namespace BreadcrumbsLogger

namespace QelDebug {

// Prints the line on the publisher's test channel only.
void Log(std::string_view message);

}  // namespace QelDebug
