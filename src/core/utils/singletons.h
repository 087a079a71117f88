#pragma once

#include <string>
#include <typeinfo>

#include "engine/base/global.h"
#include "engine/scene/scenes.h"

namespace detail {
// The class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

// A component that exists once and outlives scenes. A second one destroys its own node. A subclass
// that overrides OnCreated calls this one first.
template <class T>
class EngineSingleton : public Component {
 public:
  // The instance: the known one, else one found in the scenes, else a new one on a node of its own.
  static T& This() {
    Ref<T>& instance = Global<Slot>().instance;
    if (!instance) instance = scenes::Find<T>();
    if (!instance) instance = Node::Create(detail::ShortTypeName(typeid(T))).template Add<T>();
    return *instance;
  }

  void OnCreated() override {
    scenes::KeepAcrossScenes(GetNode());
    Ref<T>& instance = Global<Slot>().instance;
    if (!instance) instance = static_cast<T*>(this);
    // This() may have found us before our turn to be created; that makes us no duplicate.
    if (instance.Get() != this) GetNode().Destroy();
  }

 private:
  struct Slot {
    Ref<T> instance;
  };
};

// A plain object that is made on first use and lasts as long as the engine.
template <class T>
class F_Singleton {
 public:
  static T& This() { return Global<T>(); }
};
