#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/services/system.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

namespace SceneObjectPool {

// The instances of one template, all of them children of the pool's node while they are parked. The
// template is loaded by the first spawn, which therefore takes a frame; later spawns complete at once.
class ObjectPool : public Component {
 public:
  void Init(std::string objectReference, int numInstances);

  Task<Ref<Node>> SpawnObject(Vec3 position, Quat rotation);
  // An instance that is not handed out is left alone.
  void ReleaseObject(Ref<Node> instance);
  void ReleaseObject(Ref<Node> instance, float delay);
  // Takes every instance back now, and calls the delayed returns off.
  void ReleaseAll();

  int AvailableCount() const { return static_cast<int>(_availableInstances.size()); }

 private:
  Task<> LoadTemplate();
  void Preload();
  void CreateInstance();

  std::string _objectReference;
  int _numInstances = 0;
  std::vector<Ref<Node>> _availableInstances;
  std::vector<Ref<Node>> _usedInstances;
  bool _referenceLoaded = false;
};

// One ObjectPool for each template key.
class ObjectPoolsContainer {
 public:
  // Replaces an earlier pool of that template. Nothing is instantiated before the first spawn.
  void CreateObjectPool(const std::string& templateReference, int numInstances, Node& poolParent);
  bool ExistSceneObjectPool(const std::string& guid) const { return _pools.contains(guid); }

  // The pool must exist.
  Task<Ref<Node>> SpawnSceneObject(std::string guid, Vec3 position, Quat rotation = Quat(1, 0, 0, 0));
  // At once, or after `delay` seconds.
  void ReleaseSceneObject(Ref<Node> instance, float delay = 0);
  void ReleaseAllIntances();

 private:
  std::map<std::string, Ref<ObjectPool>> _pools;
  std::unordered_map<ObjectId, Ref<ObjectPool>> _instancesLookup;
};

// The service that keeps the pools of effects.
class SceneObjectPoolSystem : public Orvalis::System {
 public:
  ObjectPoolsContainer& PoolsContainer() { return _poolsContainer; }

 private:
  ObjectPoolsContainer _poolsContainer;
};

}  // namespace SceneObjectPool
