/*
 * Builds scenes by name from registered functions and takes them apart again. Load and Unload
 * start tasks that wait a frame before they call LoadNow or UnloadNow, which add a root to the
 * SceneGraph or remove one. One shared Catalogue holds the builders, the waiting loads and the
 * active root. The searches walk the graph's roots in order, and the first root, of the kept
 * nodes, is passed over when a Single load clears the rest.
 */
#include "engine/scene/scenes.h"

#include "engine/async/waits.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/scene_graph.h"

namespace scenes {
namespace {

// Owns the loads and unloads under way.
struct Catalogue : Object {
  std::map<std::string, Node::Builder, std::less<>> builders;
  // A multiset, since one scene may be asked for twice; each load erases only its own entry.
  std::multiset<std::string, std::less<>> loading;
  int64_t changingUntilFrame = -1;
  Ref<Node> active;
  Event<std::string> loaded;
  Event<std::string> unloaded;
};

void UnloadNow(Ref<Node> root) {
  if (!root) return;
  // Copied now, since the event fires after the root that owns the name is gone.
  const std::string name = root->Name();
  if (Global<Catalogue>().active == root) Global<Catalogue>().active = nullptr;
  Global<SceneGraph>().RemoveScene(*root);
  Unloaded().Fire(name);
}

Task<> LoadOverFrames(std::string name, Mode mode) {
  const auto entry = Global<Catalogue>().loading.insert(name);
  co_await NextFrame();
  Global<Catalogue>().loading.erase(entry);
  LoadNow(name, mode);
  co_await NextFrame();
}

Task<> UnloadNextFrame(std::string name) {
  co_await NextFrame();
  UnloadNow(Root(name));
}

// A scene is built or taken apart on the frame after it is asked for, and its components start on the next.
void NoteChange() {
  int64_t& until = Global<Catalogue>().changingUntilFrame;
  // A change asked for in frame 10 gives 12, and IsChanging holds up to and including frame 12;
  // the later end wins when changes overlap.
  until = std::max(until, frame::Count() + 2);
}

Task<> KeepRunning(Task<> task) {
  Global<Catalogue>().Start(task);
  return task;
}

std::vector<Ref<Node>> FindNodes(const std::function<bool(const Node&)>& matches, size_t most) {
  std::vector<Ref<Node>> found;
  // Answers false once enough are found, which ends the whole search. The roots themselves are not
  // matched, since the walk begins at their children.
  const auto collect = [&](const Node& node) {
    if (node.IsActive() && matches(node)) found.emplace_back(const_cast<Node&>(node));
    return found.size() < most;
  };
  for (const Ref<Node>& root : Roots()) {
    for (int i = 0; i < root->ChildCount(); ++i) {
      if (!root->Child(i).Visit(Search::Active, collect)) return found;
    }
  }
  return found;
}

Ref<Node> FindFirst(const std::function<bool(const Node&)>& matches) {
  const std::vector<Ref<Node>> found = FindNodes(matches, 1);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

void Register(std::string name, Node::Builder build) {
  Global<Catalogue>().builders[name] = std::move(build);
}

Task<> Load(std::string name, Mode mode) {
  NoteChange();
  return KeepRunning(LoadOverFrames(std::move(name), mode));
}

void LoadNow(std::string name, Mode mode) {
  Catalogue& catalogue = Global<Catalogue>();
  // Looked up before anything is unloaded, so that an unknown name leaves the current scenes
  // alone.
  const auto builder = catalogue.builders.find(name);
  if (builder == catalogue.builders.end()) return logging::Error("There is no scene named {}", name);

  if (mode == Mode::Single) {
    // Walks a copy of the list, since each unload erases from the graph's own.
    for (const std::vector<Ref<Node>> roots = Roots(); const Ref<Node>& root : std::span(roots).subspan(1)) {
      UnloadNow(root);
    }
  }
  Node& root = Global<SceneGraph>().AddScene(name);
  // UnloadNow clears the active scene when it removes it, so a Single load takes its place here,
  // while an additive one leaves an active scene as it is. This comes before the build, so that
  // top-level nodes made during it find their scene.
  if (!catalogue.active) catalogue.active = root;
  SceneGraph::Build(root, builder->second);
  Loaded().Fire(name);
}

Task<> Unload(std::string name) {
  NoteChange();
  return KeepRunning(UnloadNextFrame(std::move(name)));
}

bool IsChanging() { return frame::Count() <= Global<Catalogue>().changingUntilFrame; }

float LoadProgress(std::string_view name) {
  // A loaded scene that is asked for again also answers 0.9, as the waiting load is looked at
  // first.
  if (Global<Catalogue>().loading.contains(name)) return 0.9f;
  return IsLoaded(name) ? 1 : 0;
}

bool IsLoaded(std::string_view name) { return bool(Root(name)); }

Event<std::string>& Loaded() { return Global<Catalogue>().loaded; }

Event<std::string>& Unloaded() { return Global<Catalogue>().unloaded; }

const std::string& ActiveName() { return ActiveRoot().Name(); }

void SetActive(std::string_view name) {
  if (const Ref<Node> root = Root(name)) Global<Catalogue>().active = root;
}

Ref<Node> Root(std::string_view name) {
  for (const auto& root : Global<SceneGraph>().Roots()) {
    // Of two scenes with one name, the one loaded first is found, and so it is also the first that
    // Unload takes.
    if (root->Name() == name) return root.get();
  }
  return nullptr;
}

Node& ActiveRoot() {
  if (const Ref<Node> active = Global<Catalogue>().active) return *active;
  const auto& roots = Global<SceneGraph>().Roots();
  for (const auto& root : std::span(roots).subspan(1)) {
    if (!root->IsBeingDestroyed()) return *root;
  }
  return *roots.front();
}

std::vector<Ref<Node>> Roots() {
  std::vector<Ref<Node>> roots;
  for (const auto& root : Global<SceneGraph>().Roots()) roots.emplace_back(root.get());
  return roots;
}

void KeepAcrossScenes(Node& node) { node.SetParent(Roots().front()); }

Ref<Node> FindNode(std::string_view name) {
  return FindFirst([name](const Node& node) { return node.Name() == name; });
}

Ref<Node> FindNodeWithTag(std::string_view tag) {
  return FindFirst([tag](const Node& node) { return node.Tag() == tag; });
}

std::vector<Ref<Node>> FindNodesWithTag(std::string_view tag) {
  return FindNodes([tag](const Node& node) { return node.Tag() == tag; }, std::numeric_limits<size_t>::max());
}

bool SendMessage(std::string_view nodeName, std::string_view method, std::string_view text) {
  const Ref<Node> node = FindNode(nodeName);
  if (!node) return false;
  for (const Ref<Component>& component : node->GetAll<Component>()) {
    // An earlier component's OnMessage may have destroyed this one.
    if (component) Guarded([&] { component->OnMessage(method, text); });
  }
  return true;
}

}  // namespace scenes
