#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

// Owns the scenes, calls the components' hooks and carries out the destroys. Private to the engine.
class SceneGraph {
 public:
  SceneGraph();
  ~SceneGraph();

  Node& AddScene(std::string name);
  void RemoveScene(Node& root);
  // The first is the root of the nodes that are kept across scenes.
  const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
  void DestroyEverything();

  // Runs `build` with the node's hooks held back, then lets them go.
  static void Build(Node& node, const Node::Builder& build);

  void AddHooks(Component& component);
  void RemoveHooks(Component& component);
  void QueueDestroy(Node& node) { _doomedNodes.push_back(node); }
  void QueueDestroy(Component& component) { _doomedComponents.push_back(component); }

 private:
  // In the order they turned live; one that leaves makes a hole, closed between passes.
  struct HookList {
    std::vector<Component*> components;
    bool hasHoles = false;
  };

  void StartNewcomers();
  void RunHook(Component::Hook hook, void (Component::*call)());
  void CloseHoles(Component::Hook hook);
  void TellLiveComponents(const std::function<void(Component&)>& tell);
  void DestroyQueued();

  std::vector<std::unique_ptr<Node>> _roots;
  std::array<HookList, Component::HookCount> _hooks;
  std::vector<Ref<Node>> _doomedNodes;
  std::vector<Ref<Component>> _doomedComponents;
  SubscriptionGroup _subscriptions;
};
