#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class Json;

// One analytics parameter; the first alternative is "none". Enumerations are sent by name.
using EventValue = std::variant<std::monostate, bool, int, float, std::string>;

// The parameters of an analytics event, in the order in which they were added.
class EventParams {
 public:
  using Entry = std::pair<std::string, EventValue>;

  EventParams() = default;
  EventParams(std::initializer_list<Entry> entries);

  // Throws if the key is already there.
  void Add(std::string key, EventValue value);
  void Set(std::string key, EventValue value);
  const EventValue* Find(std::string_view key) const;
  Json ToJson() const;

  std::size_t size() const { return _entries.size(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};
