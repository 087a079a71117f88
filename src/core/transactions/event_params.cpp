/*
 * Holds analytics parameters in a vector that is searched by key from the front, so the order of
 * adding carries over to the pairs handed to the JSON object.
 */
#include "core/transactions/event_params.h"

#include <algorithm>
#include <stdexcept>

#include "engine/data/json.h"

EventParams::EventParams(std::initializer_list<Entry> entries) {
  // Going through Add makes a repeated key in the list throw.
  for (const auto& [key, value] : entries) Add(key, value);
}

void EventParams::Add(std::string key, EventValue value) {
  if (Find(key)) throw std::invalid_argument("The event already has the parameter " + key);
  _entries.emplace_back(std::move(key), std::move(value));
}

void EventParams::Set(std::string key, EventValue value) {
  const auto entry = std::ranges::find(_entries, key, &Entry::first);
  if (entry == _entries.end()) {
    _entries.emplace_back(std::move(key), std::move(value));
  } else {
    // A replaced value keeps its place in the order.
    entry->second = std::move(value);
  }
}

// The pointer leads into the vector, so adding another key may invalidate it.
const EventValue* EventParams::Find(std::string_view key) const {
  const auto entry = std::ranges::find(_entries, key, &Entry::first);
  return entry == _entries.end() ? nullptr : &entry->second;
}

Json EventParams::ToJson() const {
  const auto toJson = []<class T>(const T& value) {
    // "None" has no value to convert: its key is still written, with a default Json.
    if constexpr (std::is_same_v<T, std::monostate>) {
      return Json();
    } else {
      return Json(value);
    }
  };
  Json object = Json::Object();
  for (const auto& [key, value] : _entries) object.Set(key, std::visit(toJson, value));
  return object;
}
