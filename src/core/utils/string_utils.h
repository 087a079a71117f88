#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/utils/date_time.h"

// General text helpers. Texts are UTF-8; a malformed argument throws std::invalid_argument.
namespace Halvex::Oskerle::Utils::StringUtils {

// Keys and values in the order in which they were added.
using Pairs = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=2", with nothing escaped.
std::string DictionaryToQuery(const Pairs& parms);
// Unescapes keys and values; a later key replaces an earlier one.
Pairs QueryToDictionary(std::string_view query);
// "&a=1&b=2", with the values escaped.
std::string GetJoinedUrlParams(const Pairs& parms);

// "yyyyMMddTHHmmssZ", without zone conversion.
std::string GetIsoTimeStr(DateTime dateTime);
// The same for the start of a "yyyyMMdd" date.
std::string GetIsoTimeStr(std::string_view dateString);

// To and from little-endian UTF-16.
std::vector<std::uint8_t> GetBytes(std::string_view str);
std::string GetString(std::span<const std::uint8_t> bytes);

// True when either text ends, or starts, with the other.
bool EndsWith(std::string_view a, std::string_view b);
bool StartsWith(std::string_view a, std::string_view b);

enum class Comparison { Ordinal, IgnoreCase };
bool Contains(std::string_view source, std::string_view toCheck, Comparison comparison);
// IgnoreCase ignores the case of ASCII letters only.
bool Equals(std::string_view a, std::string_view b, Comparison comparison);

std::string FixBaseUri(std::string_view uri);
std::string CombineUri(std::string_view baseUri, std::string_view relUri);
// Splits "host:port"; a missing or bad port is 0.
void ParseServer(std::string_view input, std::string& addr, int& port);

bool IsWildcard(std::string_view path);
// "?" is any character, "*" any run within a path piece, "**" any run. Case is ignored.
bool GlobMatch(std::string_view pattern, std::string_view value);

// In double quotes, with everything but printable ASCII escaped.
std::string ToLiteral(std::string_view source);

// The format, "{0}='{1}' " when empty, applied to each key and value in turn.
template <class Items>
std::string DictToString(const Items& items, std::string_view format = {}) {
  if (format.empty()) format = "{0}='{1}' ";
  std::string text;
  for (const auto& [key, value] : items) text += fmt::format(fmt::runtime(format), key, value);
  return text;
}

// Absent items leave no trace.
std::string Join(const std::vector<std::optional<std::string>>& objs, std::string_view sep = ", ");

}  // namespace Halvex::Oskerle::Utils::StringUtils
