#pragma once

#include <algorithm>
#include <vector>

// The entry for a step of a chain of merges. Steps count from 1, and the first and last entries
// serve those beyond the list, which must not be empty.
template <class T>
const T& EntryForChainStep(const std::vector<T>& entries, int step) {
  return entries.at(std::max(1, std::min(step, static_cast<int>(entries.size()))) - 1);
}
