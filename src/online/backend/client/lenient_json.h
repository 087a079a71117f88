#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json.h"

// Reads answers of the server as a forgiving client must: a member that is missing or of the wrong kind
// keeps the default, and a number or a truth value may come inside a string. None of these throws.
namespace Nakama::lenient {

// A value itself, read as a member would be.
int64_t Int64Value(const Json& value, int64_t fallback = 0);
int IntValue(const Json& value, int fallback = 0);

int64_t Int64(const Json& json, std::string_view key, int64_t fallback = 0);
int Int(const Json& json, std::string_view key, int fallback = 0);
bool Bool(const Json& json, std::string_view key, bool fallback = false);
std::string String(const Json& json, std::string_view key);
// The member if it is an object; else null.
const Json& Object(const Json& json, std::string_view key);
// The items of an array member, the members of an object member; else none.
const std::vector<Json>& Items(const Json& json, std::string_view key);
const std::vector<Json::Member>& Members(const Json& json, std::string_view key);

// The member holding one of `names` by name (or by number); the fallback for anything else.
template <class Enum, size_t N>
Enum Name(const Json& json, std::string_view key, const std::string_view (&names)[N], Enum fallback) {
  const Json& value = json[key];
  if (value.IsString()) {
    for (size_t i = 0; i < N; ++i) {
      if (value.AsString() == names[i]) return static_cast<Enum>(i);
    }
  }
  if (value.IsInteger()) {
    const int64_t number = Int64(json, key, -1);
    if (number >= 0 && number < int64_t(N)) return static_cast<Enum>(number);
  }
  return fallback;
}

}  // namespace Nakama::lenient
