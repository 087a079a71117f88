/*
 * Hands out scene nodes and takes them back, building one only when none is parked. Nodes move
 * between an available and a used list, and only a node in the used one can be returned. The
 * constructors differ just in the function that builds an instance, which CreateInstance calls.
 */
#include "core/pools/component_pool.h"

#include "engine/engine.h"

namespace pool {

NodePool::NodePool(std::string templateKey, Ref<Node> deactivatedParent, bool usePool)
    : _deactivatedParent(deactivatedParent), _enabled(usePool) {
  _instantiate = [key = std::move(templateKey)](Ref<Node> parent) {
    if (!templates::Exists(key)) throw std::runtime_error("a pool has no template \"" + key + "\"");
    return Instantiate(key, parent);
  };
}

NodePool::NodePool(Node::Builder build, Ref<Node> deactivatedParent, bool usePool)
    : _deactivatedParent(deactivatedParent), _enabled(usePool) {
  _instantiate = [build = std::move(build)](Ref<Node> parent) -> Ref<Node> {
    return (parent ? *parent : scenes::ActiveRoot()).AddChild("Pooled", build);
  };
}

void NodePool::Preload(int preloadInstances) {
  if (!_enabled) return;
  for (int i = 0; i < preloadInstances; ++i) CreateInstance();
}

void NodePool::CreateInstance() {
  const Ref<Node> instance = _instantiate(_deactivatedParent);
  instance->SetActive(false);
  _availableInstances.push_back(instance);
}

Node& NodePool::Take(Vec3 position, Quat rotation, Ref<Node> parent) {
  // Parked nodes can be destroyed from outside, for instance with their parent, and must go before
  // back() is dereferenced.
  std::erase_if(_availableInstances, [](const Ref<Node>& parked) { return !parked; });
  if (_availableInstances.empty()) CreateInstance();
  Node& instance = *_availableInstances.back();
  _availableInstances.pop_back();
  _usedInstances.emplace_back(instance);
  if (parent) instance.SetParent(parent, Keep::World);
  instance.SetPose(position, rotation);
  instance.SetActive(true);
  return instance;
}

bool NodePool::TakeBack(Node& instance) {
  if (std::erase(_usedInstances, Ref<Node>(instance)) == 0) return false;
  instance.SetActive(false);
  instance.SetParent(_deactivatedParent, Keep::Local);
  // Clears the pose and scale of the last use, after the change of parent because they are
  // relative to it.
  instance.SetLocalPosition(Vec3(0)).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1.f);
  if (_enabled) {
    _availableInstances.emplace_back(instance);
  } else {
    instance.Destroy();
  }
  return true;
}

void NodePool::DestroyUsedInstances() {
  // The list is emptied first, so a TakeBack during a destruction finds nothing and cannot disturb
  // the loop.
  for (const Ref<Node>& instance : std::exchange(_usedInstances, {})) {
    if (instance) instance->Destroy();
  }
}

}  // namespace pool
