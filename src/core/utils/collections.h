#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/archive.h"

// A dictionary that is stored as two parallel lists, so that its keys may be of any stored type.
template <class K, class V>
class EngineSerializedDictionary : public std::map<K, V> {
 public:
  using std::map<K, V>::map;

  // A repeated key keeps its last value, and the surplus of the longer list is dropped.
  void Fields(Archive& archive) {
    std::vector<K> keyData;
    std::vector<V> valueData;
    for (const auto& [key, value] : *this) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
    archive("keyData", keyData);
    archive("valueData", valueData);
    if (!archive.IsReading()) return;
    this->clear();
    for (size_t i = 0; i < std::min(keyData.size(), valueData.size()); ++i)
      (*this)[keyData[i]] = valueData[i];
  }
};

// One row of a configuration, as texts. It is a value: copy it to clone it.
class ConfigSerializedDictionary : public EngineSerializedDictionary<std::string, std::string> {
 public:
  using EngineSerializedDictionary::EngineSerializedDictionary;

  std::string ItemId() const { return contains("id") ? at("id") : std::string(); }
};

// A queue that drops its oldest items to stay within its limit, which is 0 until set.
template <class T>
class FixedSizedQueue {
 public:
  size_t Limit() const { return _limit; }
  void SetLimit(size_t limit) { _limit = limit; }

  void Enqueue(T item) {
    _items.push_back(std::move(item));
    while (_items.size() > _limit) _items.pop_front();
  }
  void Clear() { _items.clear(); }
  const std::deque<T>& GetReadOnlyCollection() const { return _items; }

 private:
  std::deque<T> _items;
  size_t _limit = 0;
};

// Values registered under keys, in the order that their keys first came; registering a key again replaces its
// value. The shared screens keep so what the live features register with them at start.
template <class T>
class KeyedList {
 public:
  void Register(std::string key, T value) {
    const auto same = std::ranges::find(_entries, key, &Entry::key);
    if (same != _entries.end()) {
      same->value = std::move(value);
      return;
    }
    _entries.push_back({std::move(key), std::move(value)});
  }
  auto Values() const { return _entries | std::views::transform(&Entry::value); }

 private:
  struct Entry {
    std::string key;
    T value;
  };
  std::vector<Entry> _entries;
};
