#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/scene/node.h"

namespace pool {

// The instances of one template: parked inactive under a parent, and handed out last in, first out.
// With pooling off, every request makes an instance and every return destroys one.
class NodePool {
 public:
  NodePool(std::string templateKey, Ref<Node> deactivatedParent, bool usePool);
  NodePool(Node::Builder build, Ref<Node> deactivatedParent, bool usePool);
  virtual ~NodePool() = default;

  // Makes that many instances, if pooling is on.
  void Preload(int preloadInstances);

  Ref<Node> DeactivatedParent() const { return _deactivatedParent; }
  void SetDeactivatedParent(Ref<Node> parent) { _deactivatedParent = parent; }
  int AvailableCount() const { return static_cast<int>(_availableInstances.size()); }
  int UsedCount() const { return static_cast<int>(_usedInstances.size()); }

 protected:
  Node& Take(Vec3 position, Quat rotation, Ref<Node> parent);
  // False, and nothing happens, for a node that is not handed out.
  bool TakeBack(Node& instance);
  void DestroyUsedInstances();
  virtual void CreateInstance();

 private:
  std::function<Ref<Node>(Ref<Node> parent)> _instantiate;
  Ref<Node> _deactivatedParent;
  std::vector<Ref<Node>> _availableInstances;
  std::vector<Ref<Node>> _usedInstances;
  bool _enabled;
};

// A pool of the template whose root carries a T. If T has an `OnReturnedToPool()`, it is called last thing
// on a return: the place to call RenewId, so that Refs to this use of the instance read as null.
template <class T>
class ComponentPool : public NodePool {
 public:
  // (template key or builder, deactivatedParent, usePool). Nothing is made before Preload or GetObject.
  using NodePool::NodePool;

  Ref<T> GetObject(Vec3 position, Quat rotation, Ref<Node> parent = nullptr) {
    return Take(position, rotation, parent).template Get<T>();
  }
  Ref<T> GetObject(Node& parent) { return GetObject(parent.Position(), parent.Rotation(), parent); }

  void ReleaseObject(Ref<T> instance) {
    if (!instance || !TakeBack(instance->GetNode())) return;
    if constexpr (requires { instance->OnReturnedToPool(); }) instance->OnReturnedToPool();
  }
};

// A component pool that says when its template is first needed, and can be emptied.
template <class T>
class AddressableComponentPool : public ComponentPool<T> {
 public:
  AddressableComponentPool(std::string assetTemplate, Ref<Node> deactivatedParent, bool usePool)
      : ComponentPool<T>(std::move(assetTemplate), deactivatedParent, usePool) {}

  void Init(int preloadInstances) { this->Preload(preloadInstances); }

  // Destroys the instances that are handed out. The parked ones go with their parent, which is the owner's.
  void Release() {
    this->DestroyUsedInstances();
    _loaded = false;
  }

  // Fired ahead of the first instance, so a listener may still change the deactivated parent.
  Event<> OnAddressableLoaded;

 private:
  void CreateInstance() override {
    if (!std::exchange(_loaded, true)) OnAddressableLoaded.Fire();
    NodePool::CreateInstance();
  }

  bool _loaded = false;
};

}  // namespace pool
