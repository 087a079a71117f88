#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the plain texts that the SDK and the preference store hand back.
namespace Kx {

inline bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == text.npos; }

// Keeps empty pieces. With a limit, the last piece takes all the rest.
inline std::vector<std::string> Split(std::string_view text, char separator, size_t limit = SIZE_MAX) {
  std::vector<std::string> pieces;
  for (size_t at = text.find(separator); at != text.npos && pieces.size() + 1 < limit;
       at = text.find(separator)) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

// Nothing unless the whole text is one number.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The word filter and the width rules count UTF-16 units.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace Kx
