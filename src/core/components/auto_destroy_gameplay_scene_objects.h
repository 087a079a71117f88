#pragma once

#include <vector>

#include "engine/base/object.h"

class Node;

// The short-lived objects of a level, so that a restart or a tear-down can clear what is left of them.
class AutoDestroyGameplaySceneObjects {
 public:
  static AutoDestroyGameplaySceneObjects& Instance();

  void Add(Ref<Node> object) { _autoDestroyObjects.push_back(object); }
  // Its first entry only.
  void Remove(Ref<Node> object);
  void DestroyAll();

 private:
  std::vector<Ref<Node>> _autoDestroyObjects;
};
