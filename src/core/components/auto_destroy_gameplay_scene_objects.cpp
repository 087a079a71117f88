/*
 * Keeps one shared list of nodes that can be destroyed together.
 */
#include "core/components/auto_destroy_gameplay_scene_objects.h"

#include <algorithm>
#include <utility>

#include "engine/base/global.h"
#include "engine/scene/node.h"

AutoDestroyGameplaySceneObjects& AutoDestroyGameplaySceneObjects::Instance() {
  return Global<AutoDestroyGameplaySceneObjects>();
}

void AutoDestroyGameplaySceneObjects::Remove(Ref<Node> object) {
  const auto found = std::ranges::find(_autoDestroyObjects, object);
  if (found != _autoDestroyObjects.end()) _autoDestroyObjects.erase(found);
}

void AutoDestroyGameplaySceneObjects::DestroyAll() {
  // Emptied before the loop, so a node may call Add or Remove while it is destroyed; entries
  // already gone are skipped.
  for (const Ref<Node>& object : std::exchange(_autoDestroyObjects, {})) {
    if (object) object->Destroy();
  }
}
