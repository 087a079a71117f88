/*
 * Builds and reads URL queries, converts text to and from UTF-16 bytes, and compares, matches and
 * quotes strings. Split and ParseInt carry most of the parsing: the first always yields at least
 * one part, the second reports failure as an absent value, and each caller picks its own fallback.
 * Escape and Unescape work on single bytes, so multi-byte characters pass through them as several
 * escapes.
 */
#include "core/utils/string_utils.h"

#include <cctype>
#include <charconv>

namespace Halvex::Oskerle::Utils::StringUtils {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Empty pieces are kept: "a&&b" gives three parts, and an empty text gives one empty part, so
  // callers may read parts[0] unchecked.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

// Only when the whole text is the number.
std::optional<int> ParseInt(std::string_view text, int base = 10) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Trailing characters, an empty text and a value too large for int all count as failure.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool SameLetter(unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); }

std::string Escape(std::string_view text) {
  std::string escaped;
  for (unsigned char byte : text) {
    // The check for ASCII comes first, so the locale cannot make isalnum accept a byte of a
    // multi-byte character.
    const bool plain = (byte < 128 && std::isalnum(byte)) || std::string_view("-._~").find(byte) != text.npos;
    escaped += plain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
  }
  return escaped;
}

std::string Unescape(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // A minus sign is ruled out because from_chars would accept it and read "%-1" as a number.
    const bool escaped = text[i] == '%' && i + 2 < text.size() && text[i + 1] != '-';
    const auto byte = escaped ? ParseInt(text.substr(i + 1, 2), 16) : std::nullopt;
    // A bad escape stays as it is: "%zz" keeps its percent sign, and the two characters after it
    // are read as usual.
    plain += byte ? static_cast<char>(*byte) : text[i];
    if (byte) i += 2;
  }
  return plain;
}

// A path converts between the encodings whatever the locale, and is otherwise left as it is.
std::u16string ToUtf16(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end())).u16string();
}

}  // namespace

std::string DictionaryToQuery(const Pairs& parms) {
  // Every pair is written with a leading "&", and the first one is cut off afterwards.
  const std::string query = DictToString(parms, "&{0}={1}");
  return query.empty() ? query : query.substr(1);
}

Pairs QueryToDictionary(std::string_view query) {
  Pairs pairs;
  for (std::string_view piece : Split(query, '&')) {
    if (piece.empty()) continue;
    const auto parts = Split(piece, '=');
    const std::string key = Unescape(parts[0]);
    auto pair = std::ranges::find(pairs, key, &Pairs::value_type::first);
    // Inserting at the end keeps first-seen order; a repeated key keeps its place and only changes
    // its value.
    if (pair == pairs.end()) pair = pairs.emplace(pair, key, "");
    pair->second = parts.size() > 1 ? Unescape(parts[1]) : "";
  }
  return pairs;
}

std::string GetJoinedUrlParams(const Pairs& parms) {
  std::string text;
  for (const auto& [key, value] : parms) text += fmt::format("&{}={}", key, Escape(value));
  return text;
}

std::string GetIsoTimeStr(DateTime dateTime) { return dateTime.ToString("yyyyMMddTHHmmssZ"); }

std::string GetIsoTimeStr(std::string_view dateString) {
  // A text of the wrong length or with other characters becomes 0 and is refused below, as are
  // negative numbers and the year 0, which chrono itself would accept.
  const int digits = dateString.size() == 8 ? ParseInt(dateString).value_or(0) : 0;
  const auto date = std::chrono::year(digits / 10000) / (digits / 100 % 100) / (digits % 100);
  if (digits < 10000 || !date.ok()) throw std::invalid_argument(fmt::format("Not a date: {}", dateString));
  return fmt::format("{}T000000Z", dateString);
}

std::vector<std::uint8_t> GetBytes(std::string_view str) {
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : ToUtf16(str)) {
    // The low byte goes first, so "A" becomes 65, 0. GetString reads the pairs in the same order.
    bytes.push_back(unit & 0xff);
    bytes.push_back(unit >> 8);
  }
  return bytes;
}

std::string GetString(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 2 != 0) throw std::invalid_argument("UTF-16 takes an even number of bytes");
  std::u16string units;
  for (size_t i = 0; i < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  const std::u8string text = std::filesystem::path(units).u8string();
  return {text.begin(), text.end()};
}

bool EndsWith(std::string_view a, std::string_view b) { return a.ends_with(b) || b.ends_with(a); }

bool StartsWith(std::string_view a, std::string_view b) { return a.starts_with(b) || b.starts_with(a); }

bool Contains(std::string_view source, std::string_view toCheck, Comparison comparison) {
  // This also settles an empty `toCheck`: find reports it at 0, whereas the search below would
  // return an empty range, which reads as not found.
  if (source.find(toCheck) != source.npos) return true;
  return comparison == Comparison::IgnoreCase && !std::ranges::search(source, toCheck, SameLetter).empty();
}

bool Equals(std::string_view a, std::string_view b, Comparison comparison) {
  return comparison == Comparison::IgnoreCase ? std::ranges::equal(a, b, SameLetter) : a == b;
}

// EndsWith works both ways, so an empty uri counts as ending in "/" and stays empty.
std::string FixBaseUri(std::string_view uri) { return std::string(uri) + (EndsWith(uri, "/") ? "" : "/"); }

std::string CombineUri(std::string_view baseUri, std::string_view relUri) {
  while (relUri.starts_with('/')) relUri.remove_prefix(1);
  return FixBaseUri(baseUri).append(relUri);
}

void ParseServer(std::string_view input, std::string& addr, int& port) {
  const auto parts = Split(input, ':');
  addr = parts[0];
  port = parts.size() > 1 ? ParseInt(parts[1]).value_or(0) : 0;
}

bool IsWildcard(std::string_view path) { return path.find_first_of("?*") != path.npos; }

bool GlobMatch(std::string_view pattern, std::string_view value) {
  std::string glob(pattern);
  // Each "**" shrinks to one "*", and the shorter length then tells that the pattern may cross
  // slashes.
  for (size_t at = 0; (at = glob.find("**", at)) != glob.npos; ++at) glob.erase(at, 1);
  const bool crossesPieces = glob.size() != pattern.size();
  if (!crossesPieces && std::ranges::count(glob, '/') != std::ranges::count(value, '/')) return false;

  for (size_t i = 0; i < glob.size(); ++i) {
    if (glob[i] == '*') {
      // Everything before the star matched one to one, so the star's run starts at the same index
      // in the value. Running up to size() lets the star take all that is left.
      for (size_t start = i; start <= value.size(); ++start) {
        if (GlobMatch(glob.substr(i + 1), value.substr(start))) return true;
      }
      return false;
    }
    if (i >= value.size() || (glob[i] != '?' && !SameLetter(glob[i], value[i]))) return false;
  }
  // The loop only proves that the pattern's characters match; a longer value must still fail.
  return glob.size() == value.size();
}

std::string ToLiteral(std::string_view source) {
  std::string literal = "\"";
  for (char16_t unit : ToUtf16(source)) {
    if (unit == 0) {
      literal += "\\0";
    } else if (unit >= '\a' && unit <= '\r') {
      // The letters follow the codes 7 to 13 in order: a newline is 10, so index 3 gives "n".
      literal += {'\\', "abtnvfr"[unit - '\a']};
    } else if (unit == '"' || unit == '\'' || unit == '\\') {
      literal += {'\\', static_cast<char>(unit)};
    } else if (unit >= ' ' && unit <= '~') {
      literal += static_cast<char>(unit);
    } else {
      literal += fmt::format("\\u{:04x}", static_cast<int>(unit));
    }
  }
  return literal + '"';
}

std::string Join(const std::vector<std::optional<std::string>>& objs, std::string_view sep) {
  std::vector<std::string_view> present;
  for (const auto& item : objs) {
    // Only absent items are dropped. A present but empty text still gets its separator: "a",
    // absent, "" gives "a, ".
    if (item) present.push_back(*item);
  }
  return fmt::format("{}", fmt::join(present, sep));
}

}  // namespace Halvex::Oskerle::Utils::StringUtils
