/*
 * Turns messages into rich text with colour, bold and italic tags and passes them to the engine's
 * log at a chosen level. The plain, styled and title variants meet in one writer that obeys a
 * global switch, while the dump helpers build a whole object or list as a single entry.
 * QelDebug::Log stands apart: it adds no tags and depends on the test channel instead of the
 * switch.
 */
#include "core/logging/log.h"

#include "core/logging/log_dumps.h"
#include "core/logging/test_channel.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"

namespace FDebug::debug {
namespace {

using logging::Level;

constexpr int kTitleRule = 16;

// Logging is on until someone clears the flag through enable().
struct Switch {
  bool enabled = true;
};

struct Style {
  bool bold = false;
  bool italic = false;
};

// The names must stand in the numeric order of Color. A number past the list is written as digits,
// so 7 gives "7".
std::string NameOf(Color color) {
  constexpr std::array kNames{"green", "black", "blue", "cyan", "white", "yellow", "red"};
  const auto index = static_cast<size_t>(color);
  return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(color));
}

void Write(Level level, std::string_view message, Color color, Style style = {}) {
  if (enable()) logging::Write(level, Message(message, color, style.bold, style.italic));
}

// The title carries its own colour tag inside the black one that Write adds. The switch is tested
// here too, so that no title is built while logging is off.
void WriteTitle(Level level, std::string_view title, int indent, Color color) {
  if (enable()) Write(level, Title(title, indent, color), Color::black, {.bold = true});
}

// Drops the namespaces: "a::B" gives "B". Without a colon rfind returns npos, and adding 1 wraps
// it to 0, which keeps the whole name.
std::string ShortName(const std::type_info& type) {
  const std::string name = TypeName(type);
  return name.substr(name.rfind(':') + 1);
}

}  // namespace

// Returns a reference, so assigning to the result switches logging on or off.
bool& enable() { return Global<Switch>().enabled; }

void Log(std::string_view message, Color color) { Write(Level::Info, message, color); }
void LogBold(std::string_view message, Color color) { Write(Level::Info, message, color, {.bold = true}); }
void LogItalic(std::string_view message, Color color) {
  Write(Level::Info, message, color, {.italic = true});
}
void LogBoldItalic(std::string_view message, Color color) {
  Write(Level::Info, message, color, {.bold = true, .italic = true});
}

void LogWarning(std::string_view message, Color color) { Write(Level::Warning, message, color); }
void LogWarningBold(std::string_view message, Color color) {
  Write(Level::Warning, message, color, {.bold = true});
}
void LogWarningItalic(std::string_view message, Color color) {
  Write(Level::Warning, message, color, {.italic = true});
}
void LogWarningBoldItalic(std::string_view message, Color color) {
  Write(Level::Warning, message, color, {.bold = true, .italic = true});
}

void LogError(std::string_view message, Color color) { Write(Level::Error, message, color); }
void LogErrorBold(std::string_view message, Color color) {
  Write(Level::Error, message, color, {.bold = true});
}
void LogErrorItalic(std::string_view message, Color color) {
  Write(Level::Error, message, color, {.italic = true});
}
void LogErrorBoldItalic(std::string_view message, Color color) {
  Write(Level::Error, message, color, {.bold = true, .italic = true});
}

void LogTitle(std::string_view title, int level, Color color) {
  WriteTitle(Level::Info, title, level, color);
}
void LogWarningTitle(std::string_view title, int level, Color color) {
  WriteTitle(Level::Warning, title, level, color);
}
void LogErrorTitle(std::string_view title, int level, Color color) {
  WriteTitle(Level::Error, title, level, color);
}

// The tags nest from the inside out: colour, then bold, then italic. The message goes in as it is,
// so tags within it stay in force.
std::string Message(std::string_view message, Color color, bool bold, bool italic) {
  std::string text = fmt::format("<color={0}>{1}</color>", NameOf(color), message);
  if (bold) text = "<b>" + text + "</b>";
  if (italic) text = "<i>" + text + "</i>";
  return text;
}

// Each level indents by two spaces and shortens both rules by two signs: level 0 has 16 on either
// side, level 1 has 14 after two spaces. From level 8 on no signs are left.
std::string Title(std::string_view title, int level, Color color) {
  const std::string text =
      fmt::format("{0}{1}{2}{1}", Space(2 * level), Character(kTitleRule - 2 * level), title);
  return Message(text, color, false, false);
}

// A negative count would convert to a huge size, so it is raised to 0 first.
std::string Space(int number) { return std::string(std::max(number, 0), ' '); }
std::string Character(int number) { return std::string(std::max(number, 0), '='); }

std::string detail::FieldLines(const Json& record) {
  std::string lines;
  for (const auto& [name, value] : record.Members()) {
    lines += Space(4) + Message(name + " : ", Color::green, true, false) + value.ToText() + "\n";
  }
  return lines;
}

void detail::WriteObject(Level level, const std::type_info& type, const Json& record, Color color) {
  logging::Write(level, Message(ShortName(type), color, true, false) + "\n" + FieldLines(record));
}

// An empty list writes nothing, not even the header. Items are numbered from 0, and `afterHeader`
// follows the header directly, so it must bring any line break it needs.
void detail::WriteItems(Level level, const std::type_info& type, const Json& records,
                        std::string_view afterHeader) {
  if (records.Size() == 0) return;
  std::string text = Title(ShortName(type) + " List", 0, Color::green).append(afterHeader);
  for (size_t i = 0; i < records.Size(); ++i) {
    text += Title(fmt::format("{}_{}", ShortName(type), i), 1, Color::green) + "\n" + FieldLines(records[i]) +
            "\n";
  }
  logging::Write(level, text + Title("End", 0, Color::green));
}

}  // namespace FDebug::debug

void QelDebug::Log(std::string_view message) {
  if (test_channel::IsOn()) logging::Write(logging::Level::Info, message);
}
