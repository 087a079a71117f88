/*
 * Runs the components' hooks in the frame's phases, passes platform events on to them, and frees
 * what was queued for destruction. Before each hook pass, waiting components are started and the
 * hook's list is closed up. A component remembers its slot in the lists it has joined, so leaving
 * needs no search: the slot turns null and the hole stays until that list's next pass. Destroys
 * wait in two queues, which DestroyQueued empties in the Destroy phase and within
 * DestroyEverything.
 */
#include "engine/scene/scene_graph.h"

#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"

SceneGraph::SceneGraph() {
  // Made first, so that it holds index 0, the root that DestroyEverything empties but does not
  // remove.
  AddScene("Kept");
  const auto runIn = [this](Phase phase, Component::Hook hook, void (Component::*call)()) {
    _subscriptions.Add(frame::On(phase, [=, this] { RunHook(hook, call); }));
  };
  runIn(Phase::PhysicsStep, Component::PhysicsStepHook, &Component::OnPhysicsStep);
  runIn(Phase::Frame, Component::FrameHook, &Component::OnFrame);
  runIn(Phase::LateFrame, Component::LateFrameHook, &Component::OnLateFrame);
  _subscriptions.Add(frame::On(Phase::Destroy, [this] { DestroyQueued(); }));
  _subscriptions.Add(platform::FocusChanged().Subscribe([this](bool focused) {
    TellLiveComponents([focused](Component& component) { component.OnFocusChanged(focused); });
  }));
  _subscriptions.Add(platform::PauseChanged().Subscribe([this](bool paused) {
    TellLiveComponents([paused](Component& component) { component.OnPauseChanged(paused); });
  }));
  _subscriptions.Add(platform::Quitting().Subscribe([this] { TellLiveComponents(&Component::OnQuit); }));
}

SceneGraph::~SceneGraph() { DestroyEverything(); }

Node& SceneGraph::AddScene(std::string name) {
  Node& root = *_roots.emplace_back(new Node(std::move(name)));
  root._isSceneRoot = true;
  root._active = true;
  return root;
}

void SceneGraph::RemoveScene(Node& root) {
  root.Retire();
  root.ExpireTree();
  const auto place = std::ranges::find(_roots, &root, &std::unique_ptr<Node>::get);
  // Taken over here and freed at the end of the function, when the list no longer has an entry for
  // it.
  const std::unique_ptr<Node> removed = std::move(*place);
  _roots.erase(place);
}

// The kept nodes go last, since they hold the services that the others say goodbye to.
void SceneGraph::DestroyEverything() {
  DestroyQueued();
  while (_roots.size() > 1) RemoveScene(*_roots.back());
  // Hooks that run during the destroys may add more kept nodes, so this goes on until a round
  // leaves none.
  while (_roots.front()->ChildCount() > 0) {
    Node& kept = *_roots.front();
    for (int i = kept.ChildCount() - 1; i >= 0; --i) kept.Child(i).Destroy();
    DestroyQueued();
  }
}

void SceneGraph::Build(Node& node, const Node::Builder& build) {
  node._building = true;
  node.RefreshActive();
  if (build) Guarded([&] { build(node); });
  node._building = false;
  node.RefreshActive();
}

void SceneGraph::AddHooks(Component& component) {
  for (int hook = 0; hook < Component::HookCount; ++hook) {
    if (!(component._hooks & 1 << hook)) continue;
    component._hookSlots[hook] = int(_hooks[hook].components.size());
    _hooks[hook].components.push_back(&component);
  }
}

void SceneGraph::RemoveHooks(Component& component) {
  for (int hook = 0; hook < Component::HookCount; ++hook) {
    const int slot = std::exchange(component._hookSlots[hook], -1);
    if (slot < 0) continue;
    // Nulled in place rather than erased, since a pass may be walking this list by index and the
    // later slots must stay right.
    _hooks[hook].components[slot] = nullptr;
    _hooks[hook].hasHoles = true;
  }
}

void SceneGraph::StartNewcomers() {
  std::vector<Component*>& waiting = _hooks[Component::StartedHook].components;
  // The size is read anew each time, so components that turn live during an OnStarted are started
  // in this same pass.
  for (size_t i = 0; i < waiting.size(); ++i) {
    Component* component = waiting[i];
    if (!component) continue;
    // Slot and bit are cleared before the call, since the component may leave during it, and must
    // not be queued for a second start when it turns live again.
    component->_hookSlots[Component::StartedHook] = -1;
    component->_hooks &= ~(1 << Component::StartedHook);
    Guarded([component] { component->OnStarted(); });
  }
  waiting.clear();
}

// A component that turns live during the pass waits for the next, so that it is started first.
void SceneGraph::RunHook(Component::Hook hook, void (Component::*call)()) {
  StartNewcomers();
  CloseHoles(hook);
  const std::vector<Component*>& components = _hooks[hook].components;
  for (size_t i = 0, count = components.size(); i < count; ++i) {
    if (Component* component = components[i]) Guarded([=] { (component->*call)(); });
  }
}

void SceneGraph::CloseHoles(Component::Hook hook) {
  HookList& list = _hooks[hook];
  if (!std::exchange(list.hasHoles, false)) return;
  std::erase(list.components, nullptr);
  // With [A, null, C] closed up to [A, C], the slot of C goes from 2 to 1.
  for (size_t i = 0; i < list.components.size(); ++i) list.components[i]->_hookSlots[hook] = int(i);
}

void SceneGraph::TellLiveComponents(const std::function<void(Component&)>& tell) {
  // Gathered before anyone is told, since a call may add or destroy nodes; whoever is gone or no
  // longer live by its turn is passed over.
  std::vector<Ref<Component>> components;
  for (const auto& root : _roots) {
    std::ranges::copy(root->GetAllInChildren<Component>(), std::back_inserter(components));
  }
  for (const Ref<Component>& component : components) {
    if (component && component->IsLive()) Guarded([&] { tell(*component); });
  }
}

void SceneGraph::DestroyQueued() {
  while (!_doomedNodes.empty() || !_doomedComponents.empty()) {
    // The exchange leaves an empty queue behind, so that hooks may queue more during this loop;
    // the outer loop then takes those.
    for (const Ref<Component>& component : std::exchange(_doomedComponents, {})) {
      if (!component) continue;
      Component& doomed = *component;
      doomed.Retire();
      doomed.Expire();
      auto& siblings = doomed.GetNode()._components;
      const auto place = std::ranges::find(siblings, &doomed, &std::unique_ptr<Component>::get);
      const std::unique_ptr<Component> removed = std::move(*place);
      siblings.erase(place);
    }
    for (const Ref<Node>& node : std::exchange(_doomedNodes, {})) {
      if (!node) continue;
      Node& doomed = *node;
      doomed.Retire();
      doomed.Detach()->ExpireTree();
    }
  }
}
