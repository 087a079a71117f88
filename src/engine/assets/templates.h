#pragma once

#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/scene/node.h"

// A template is a function that builds a node, registered under a key.
namespace templates {

void Register(std::string key, Node::Builder build);
// The usual form: the root gets a T, whose Build(Node& root) makes the rest.
template <class T>
void Register(std::string key) {
  Register(std::move(key), [](Node& root) { root.Add<T>().Build(root); });
}
bool Exists(std::string_view key);

}  // namespace templates

// Builds a node named after the key, under `parent` or at the top of the active scene, and runs its
// OnCreated and OnActivated hooks. An unknown key gives null. Release an instance by destroying it.
Ref<Node> Instantiate(std::string_view key, Ref<Node> parent = nullptr);
// At that place in the world, before the hooks run.
Ref<Node> Instantiate(std::string_view key, Vec3 position, Quat rotation, Ref<Node> parent = nullptr);
// On the next frame; null if a parent was given and is gone by then.
Task<Ref<Node>> InstantiateAsync(std::string key, Ref<Node> parent = nullptr);

// The T on the new instance's root.
template <class T>
Ref<T> Instantiate(std::string_view key, Ref<Node> parent = nullptr) {
  const Ref<Node> node = Instantiate(key, parent);
  return node ? node->Get<T>() : nullptr;
}
