#pragma once

#include <algorithm>
#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Callbacks kept by their type T (a std::function), highest priority first.
class DelegateStorage {
 public:
  // Ids need not be unique.
  template <class T>
  void AddDelegate(T customDelegate, std::string id, int priority) {
    std::vector<DelegateEntry>& entries = _customDelegates[typeid(T)];
    auto firstLower =
        std::ranges::find_if(entries, [&](const DelegateEntry& entry) { return entry.Priority < priority; });
    entries.insert(firstLower, {std::move(id), priority, std::move(customDelegate)});
  }

  // Removes every callback of type T with that id.
  template <class T>
  void RemoveDelegate(const std::string& id) {
    std::erase_if(_customDelegates[typeid(T)], [&](const DelegateEntry& entry) { return entry.Id == id; });
  }

  template <class T>
  int GetDelegatesCount() const {
    auto entries = _customDelegates.find(typeid(T));
    return entries == _customDelegates.end() ? 0 : static_cast<int>(entries->second.size());
  }

  // A copy, so that the callback may remove itself while it runs. Empty past the end.
  template <class T>
  T GetDelegate(int index) const {
    if (index < 0 || index >= GetDelegatesCount<T>()) return {};
    return std::any_cast<T>(_customDelegates.at(typeid(T))[index].FunctionDelegate);
  }

 private:
  struct DelegateEntry {
    std::string Id;
    int Priority = 0;
    std::any FunctionDelegate;
  };

  std::unordered_map<std::type_index, std::vector<DelegateEntry>> _customDelegates;
};
