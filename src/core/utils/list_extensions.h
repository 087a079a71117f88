#pragma once

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/logging.h"
#include "engine/base/rng.h"

// An operation that cannot be done logs an error and leaves the list as it is.
namespace ListExtensions {

// Throws for an empty list.
template <class T>
const T& GetRandomElementForNotEmptyList(const std::vector<T>& list) {
  return list.at(rng::Range(0, static_cast<int>(list.size())));
}

// T{} for an empty list.
template <class T>
T GetRandomObject(const std::vector<T>& list) {
  return list.empty() ? T{} : GetRandomElementForNotEmptyList(list);
}

// Removes and returns the last element; throws for an empty list.
template <class T>
T Pop(std::vector<T>& list) {
  T last = std::move(list.at(list.size() - 1));
  list.pop_back();
  return last;
}

template <class T>
void Resize(std::vector<T>& list, int newCount) {
  list.resize(std::max(newCount, 0));
}

// Rotates the list towards its end or, for a negative offset, towards its start.
template <class T>
void Shift(std::vector<T>& list, int offset) {
  if (std::abs(offset) >= std::ssize(list)) {
    return logging::Error("Can't shift, the list does not have enough elements");
  }
  std::ranges::rotate(list, (offset > 0 ? list.end() : list.begin()) - offset);
}

// A shuffle for looks takes the cosmetic stream, so that how a seed plays does not depend on it.
template <class T>
void Shuffle(std::vector<T>& list, RandomStream& stream = rng::Gameplay()) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) std::swap(list[i], list[stream.Range(0, count)]);
}

template <class T>
void Swap(std::vector<T>& list, int first, int second) {
  if (const int largest = std::max(first, second); largest >= std::ssize(list)) {
    return logging::Error("Can't swap indexes, the list is out of range : {} > {}", largest, list.size());
  }
  std::swap(list.at(first), list.at(second));
}

// Exchanges the elements of an ascending range with those of a descending one, pair by pair, as far
// as the shorter reaches.
template <class T>
void SwapRange(std::vector<T>& list, int baseFirst, int baseSecond, int destFirst, int destSecond) {
  if (const int largest = std::max({baseFirst, baseSecond, destFirst, destSecond});
      largest >= std::ssize(list)) {
    return logging::Error("Can't swap index range, the list is out of range : {} > {}", largest, list.size());
  }
  if (baseSecond < baseFirst || destSecond > destFirst) {
    return logging::Error(
        "Can't swap index range, baseFirstIndex < baseSecondIndex OR destFirstIndex < destSecondIndex");
  }
  while (baseFirst <= baseSecond && destFirst >= destSecond) Swap(list, baseFirst++, destFirst--);
}

}  // namespace ListExtensions
