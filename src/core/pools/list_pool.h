#pragma once

#include <deque>
#include <vector>

// Result lists for queries that run every frame, so that they stop allocating.
template <class T>
class ListPool {
 public:
  // An empty list, which stays the caller's until the next UpdateResultSizeAndClear.
  std::vector<T>& GetQueryResultList() {
    if (_queryResults.empty()) _queryResults.push_back(&_storage.emplace_back());
    std::vector<T>* list = _queryResults.front();
    _queryResults.pop_front();
    _usedQueries.push_back(list);
    list->clear();
    return *list;
  }

  // Takes back every list handed out.
  void UpdateResultSizeAndClear() {
    _queryResults.insert(_queryResults.end(), _usedQueries.begin(), _usedQueries.end());
    _usedQueries.clear();
  }

 private:
  std::deque<std::vector<T>> _storage;  // A deque never moves its elements as it grows.
  std::deque<std::vector<T>*> _queryResults;
  std::vector<std::vector<T>*> _usedQueries;
};
