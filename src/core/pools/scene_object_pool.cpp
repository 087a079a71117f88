/*
 * Spawns pooled scene objects asynchronously and routes each one back to the pool it came from. A
 * spawn goes through the container to the template's pool, which loads on first use, and the
 * container then notes the instance's id. A release removes that note, so a second release of the
 * same spawn does nothing.
 */
#include "core/pools/scene_object_pool.h"

#include "engine/engine.h"

namespace SceneObjectPool {

void ObjectPool::Init(std::string objectReference, int numInstances) {
  _objectReference = std::move(objectReference);
  _numInstances = numInstances;
  _referenceLoaded = false;
}

// Every spawn that waits for the load adds a batch of its own: a burst of spawns sizes the pool for bursts.
Task<> ObjectPool::LoadTemplate() {
  // The pool may be destroyed during the awaited frame. This reference then reads as null, and the
  // exception ends the waiting spawn before a member is touched.
  const Ref<ObjectPool> self = this;
  co_await NextFrame();
  if (!self) throw TaskStopped();
  if (!templates::Exists(_objectReference))
    throw std::runtime_error("a pool has no template \"" + _objectReference + "\"");
  _referenceLoaded = true;
  // With batches of 4, two spawns that both wait for the load make 8 instances.
  Preload();
}

void ObjectPool::Preload() {
  for (int i = 0; i < _numInstances; ++i) CreateInstance();
}

void ObjectPool::CreateInstance() {
  const Ref<Node> instance = Instantiate(_objectReference, GetNode());
  instance->SetActive(false);
  _availableInstances.push_back(instance);
}

Task<Ref<Node>> ObjectPool::SpawnObject(Vec3 position, Quat rotation) {
  if (!_referenceLoaded) co_await LoadTemplate();
  std::erase_if(_availableInstances, [](const Ref<Node>& parked) { return !parked; });
  // Reached when the batch is used up or its size is 0.
  if (_availableInstances.empty()) CreateInstance();
  const Ref<Node> instance = _availableInstances.back();
  _availableInstances.pop_back();
  _usedInstances.push_back(instance);
  instance->SetPose(position, rotation);
  instance->SetActive(true);
  co_return instance;
}

void ObjectPool::ReleaseObject(Ref<Node> instance) {
  const bool wasInUse = std::erase(_usedInstances, instance) > 0;
  if (!wasInUse || !instance) return;
  _availableInstances.push_back(instance);
  instance->SetActive(false);
  instance->SetParent(GetNode());
}

void ObjectPool::ReleaseObject(Ref<Node> instance, float delay) {
  CallAfter(delay, [this, instance] { ReleaseObject(instance); });
}

void ObjectPool::ReleaseAll() {
  StopTasks();
  // ReleaseObject erases from _usedInstances, so the loop walks a copy.
  for (const Ref<Node>& instance : std::vector(_usedInstances)) ReleaseObject(instance);
}

void ObjectPoolsContainer::CreateObjectPool(const std::string& templateReference, int numInstances,
                                            Node& poolParent) {
  ObjectPool& pool = poolParent.AddChild("PoolOf" + templateReference).Add<ObjectPool>();
  pool.Init(templateReference, numInstances);
  // Instances of a replaced pool still return to it, because _instancesLookup refers to the pool
  // itself and not to the key.
  _pools[templateReference] = pool;
}

Task<Ref<Node>> ObjectPoolsContainer::SpawnSceneObject(std::string guid, Vec3 position, Quat rotation) {
  if (!ExistSceneObjectPool(guid)) throw std::runtime_error("there is no pool of \"" + guid + "\"");
  // Held across the wait, so the instance is noted under the pool that made it even if the
  // template gets a new pool meanwhile.
  const Ref<ObjectPool> pool = _pools.at(guid);
  const Ref<Node> instance = co_await pool->SpawnObject(position, rotation);
  _instancesLookup[instance.Id()] = pool;
  co_return instance;
}

void ObjectPoolsContainer::ReleaseSceneObject(Ref<Node> instance, float delay) {
  const auto entry = _instancesLookup.extract(instance.Id());
  if (!entry || !entry.mapped()) return;
  if (delay > 0) {
    entry.mapped()->ReleaseObject(instance, delay);
  } else {
    entry.mapped()->ReleaseObject(instance);
  }
}

void ObjectPoolsContainer::ReleaseAllIntances() {
  for (const auto& [guid, pool] : _pools) {
    if (pool) pool->ReleaseAll();
  }
}

}  // namespace SceneObjectPool
