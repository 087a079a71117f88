#pragma once

#include <concepts>
#include <vector>

#include "core/logging/type_name.h"
#include "core/services/system.h"
#include "engine/scene/node.h"

namespace Orvalis {

// Supplies services to the locator, in the order in which it is to register them.
class ServiceHolder : public Component {
 public:
  virtual std::vector<Ref<IService>> GetServices() const = 0;
};

// Holds services that are components.
class ComponentServices : public ServiceHolder {
 public:
  // Gives the service a child node of its own, on which its `Build(Node&)` runs if it has one.
  template <std::derived_from<System> T>
  T& Add() {
    GetNode().AddChild(TypeName(typeid(T)), [this](Node& node) {
      T& system = node.Add<T>();
      if constexpr (requires { system.Build(node); }) system.Build(node);
      _systems.emplace_back(system);
    });
    return static_cast<T&>(*_systems.back());
  }

  std::vector<Ref<IService>> GetServices() const override { return {_systems.begin(), _systems.end()}; }

 private:
  std::vector<Ref<System>> _systems;
};

// Holds services that are shared assets.
class AssetServices : public ServiceHolder {
 public:
  // The asset's key is the name of its class.
  template <std::derived_from<AssetSystem> T>
  T& Add() {
    const std::string key = TypeName(typeid(T));
    if (!assets::Exists(key)) assets::Register<T>(key);
    _assetSystems.emplace_back(assets::Load<T>(key));
    return static_cast<T&>(*_assetSystems.back());
  }

  std::vector<Ref<IService>> GetServices() const override {
    return {_assetSystems.begin(), _assetSystems.end()};
  }

 private:
  std::vector<Ref<AssetSystem>> _assetSystems;
};

}  // namespace Orvalis
