#pragma once

#include "core/services/service_holder.h"
#include "core/services/service_locator.h"

namespace Orvalis {

// Builds a locator on a node, with holders that keep services of both kinds in the order they are added.
// Use it inside the node's builder, so that the locator starts only once the list is complete.
class ServiceList {
 public:
  explicit ServiceList(Node& node) : _locator(node.Add<ServiceLocator>()) {}

  // A service that is no component. These follow every one that Add lists, in their own order.
  template <class T>
  void AddOwned() {
    _locator.AddOwnedService<T>();
  }
  // Runs once every service has been told that all are ready.
  void OnAllReady(std::function<void()> call) { _locator.SetOnAllReady(std::move(call)); }

  template <class T>
  T& Add() {
    using Holder = std::conditional_t<std::derived_from<T, System>, ComponentServices, AssetServices>;
    if (!_lastHolder.As<Holder>()) {
      _lastHolder = _locator.GetNode().Add<Holder>();
      _locator.AddHolder(_lastHolder);
    }
    return _lastHolder.As<Holder>()->template Add<T>();
  }

 private:
  ServiceLocator& _locator;
  Ref<ServiceHolder> _lastHolder;
};

}  // namespace Orvalis
