/*
 * Reads JSON members and falls back to a default instead of failing. Each reader looks the member
 * up, checks its kind and then converts; the integer readers all end in Int64Value, and the
 * narrower ones add a range check. The container readers return references, to the document or to
 * a static empty value.
 */
#include "online/backend/client/lenient_json.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>

namespace Nakama::lenient {

namespace {

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be digits with an optional minus: "12" gives 12, while "12a", "1.5" and ""
  // give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

int64_t Int64Value(const Json& value, int64_t fallback) {
  try {
    if (value.IsInteger()) return value.AsInt64();
    // The fraction is cut off: 2.9 gives 2.
    if (value.IsNumber()) return static_cast<int64_t>(value.AsDouble());
  } catch (const DataError&) {
    return fallback;
  }
  if (value.IsString()) return ParseInteger(value.AsString()).value_or(fallback);
  return fallback;
}

int IntValue(const Json& value, int fallback) {
  const int64_t number = Int64Value(value, fallback);
  // Checked before narrowing: 3000000000 gives the fallback, not a wrapped number.
  if (number < INT32_MIN || number > INT32_MAX) return fallback;
  return static_cast<int>(number);
}

int64_t Int64(const Json& json, std::string_view key, int64_t fallback) {
  return Int64Value(json[key], fallback);
}

int Int(const Json& json, std::string_view key, int fallback) { return IntValue(json[key], fallback); }

bool Bool(const Json& json, std::string_view key, bool fallback) {
  const Json& value = json[key];
  if (value.IsBool()) return value.AsBool();
  if (value.IsString()) {
    // Exact match: "True" or "1" gives the fallback.
    if (value.AsString() == "true") return true;
    if (value.AsString() == "false") return false;
  }
  return fallback;
}

std::string String(const Json& json, std::string_view key) {
  const Json& value = json[key];
  return value.IsString() ? value.AsString() : std::string();
}

const Json& Object(const Json& json, std::string_view key) {
  // Static, since the caller gets a reference that outlives this call.
  static const Json null;
  const Json& value = json[key];
  return value.IsObject() ? value : null;
}

const std::vector<Json>& Items(const Json& json, std::string_view key) {
  static const std::vector<Json> none;
  const Json& value = json[key];
  return value.IsArray() ? value.Items() : none;
}

const std::vector<Json::Member>& Members(const Json& json, std::string_view key) {
  static const std::vector<Json::Member> none;
  const Json& value = json[key];
  return value.IsObject() ? value.Members() : none;
}

}  // namespace Nakama::lenient
