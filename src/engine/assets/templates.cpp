/*
 * Keeps builder functions by key and makes nodes from them, under a given parent or the active
 * scene's root. Every way of instantiating ends in Build, which runs the template's builder and
 * then an optional finishing step.
 */
#include "engine/assets/templates.h"

#include "engine/async/waits.h"
#include "engine/base/global.h"
#include "engine/scene/scenes.h"

namespace {

struct TemplateTable {
  std::map<std::string, Node::Builder, std::less<>> builders;
};

Ref<Node> Build(std::string_view key, Ref<Node> parent, const Node::Builder& finish) {
  const auto& builders = Global<TemplateTable>().builders;
  const auto found = builders.find(key);
  if (found == builders.end()) return nullptr;
  return (parent ? *parent : scenes::ActiveRoot()).AddChild(std::string(key), [&](Node& root) {
    found->second(root);
    if (finish) finish(root);
  });
}

}  // namespace

void templates::Register(std::string key, Node::Builder build) {
  // Registering a key again replaces its builder; nodes already built stay as they are.
  Global<TemplateTable>().builders[std::move(key)] = std::move(build);
}

bool templates::Exists(std::string_view key) { return Global<TemplateTable>().builders.contains(key); }

Ref<Node> Instantiate(std::string_view key, Ref<Node> parent) { return Build(key, parent, nullptr); }

Ref<Node> Instantiate(std::string_view key, Vec3 position, Quat rotation, Ref<Node> parent) {
  // Runs after the builder, so this pose wins over one that the template sets on its root.
  return Build(key, parent, [&](Node& root) { root.SetPose(position, rotation); });
}

Task<Ref<Node>> InstantiateAsync(std::string key, Ref<Node> parent) {
  // Noted before the wait, because afterwards a destroyed parent looks like none at all, and the
  // node would land at the top of the scene.
  const bool hadParent = bool(parent);
  co_await NextFrame();
  co_return hadParent && !parent ? nullptr : Instantiate(key, parent);
}
