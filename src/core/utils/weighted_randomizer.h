#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/rng.h"

namespace HalvexPackages::Tech {

// Picks among elements, each with the chance weight / sum. Give every weight as 1 or more.
template <class T>
class WeightedRandomizer {
 public:
  using Weights = std::vector<std::pair<T, int>>;

  WeightedRandomizer() = default;
  explicit WeightedRandomizer(Weights weights) : m_Weights(std::move(weights)), m_Sum(SumSpawnRates()) {}

  int Count() const { return static_cast<int>(m_Weights.size()); }

  // An element that is already there keeps its place and takes the new weight.
  void AddElement(const T& element, int weight) {
    auto known = std::ranges::find(m_Weights, element, &Weights::value_type::first);
    if (known == m_Weights.end()) {
      m_Weights.emplace_back(element, weight);
    } else {
      known->second = weight;
    }
    m_Sum = SumSpawnRates();
  }

  void RemoveElement(const T& element) {
    std::erase_if(m_Weights, [&](const auto& entry) { return entry.first == element; });
    m_Sum = SumSpawnRates();
  }

  void ClearWeigths() { m_Weights.clear(); }

  // T{} when there is nothing to pick.
  T TakeOne() const {
    int roll = rng::Range(1, m_Sum + 1);
    for (const auto& [element, weight] : m_Weights) {
      roll -= weight;
      if (roll <= 0) return element;
    }
    return T{};
  }

  T TakeAnRemoveOne() {
    T element = TakeOne();
    RemoveElement(element);
    return element;
  }

  int SumSpawnRates() const {
    int sum = 0;
    for (const auto& entry : m_Weights) sum += entry.second;
    return sum;
  }

 private:
  Weights m_Weights;
  int m_Sum = 0;
};

}  // namespace HalvexPackages::Tech

// A pointer to something that carries its own weight, as a field or as a method.
template <class Pointer>
concept IWeightedItem = requires(Pointer item) { static_cast<float>(item->Weight()); } ||
                        requires(Pointer item) { static_cast<float>(item->weight); };

namespace WeightedObjectsRandomizer {

template <IWeightedItem T>
float WeightOf(const T& item) {
  if constexpr (requires { item->Weight(); }) {
    return item->Weight();
  } else {
    return item->weight;
  }
}

// One of the items that are not `excluded`, by weight; null when there is none.
template <IWeightedItem T, class Predicate>
T GetRandomItem(std::vector<T> items, Predicate excluded) {
  std::erase_if(items, excluded);
  float total = 0;
  for (const T& item : items) total += WeightOf(item);
  float roll = rng::Range(0.0f, total);
  for (const T& item : items) {
    roll -= WeightOf(item);
    if (roll <= std::numeric_limits<float>::denorm_min()) return item;
  }
  return T{};
}

template <IWeightedItem T>
T GetRandomItem(std::vector<T> items) {
  return GetRandomItem(std::move(items), [](const T&) { return false; });
}

}  // namespace WeightedObjectsRandomizer
