#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

// A scene is a named tree of nodes, built by a function. New top-level nodes go to the active scene.
namespace scenes {

enum class Mode {
  Single,  // replaces every loaded scene, and becomes the active one
  Additive
};

// `build` adds the scene's top-level nodes to the root that it is given.
void Register(std::string name, Node::Builder build);

// The scene is built on the next frame and the task ends on the one after, when its components have started.
// The work goes on whether or not the task is kept. An unknown name logs an error and loads nothing.
Task<> Load(std::string name, Mode mode);
// Builds the scene inside the call: for the first one, and for tests.
void LoadNow(std::string name, Mode mode);
Task<> Unload(std::string name);
// 0 until the scene is loaded, 0.9 while it waits to be built, then 1.
float LoadProgress(std::string_view name);
// From the frame in which a load or an unload is asked for to the frame after it is done, when the components
// of a new scene start: work that may wait a few frames keeps out of those, which have enough to do.
bool IsChanging();
bool IsLoaded(std::string_view name);
Event<std::string>& Loaded();
Event<std::string>& Unloaded();

const std::string& ActiveName();
void SetActive(std::string_view name);
// The unseen parent of a scene's top-level nodes: instantiate under it to put something into that scene.
Ref<Node> Root(std::string_view name);
Node& ActiveRoot();
// Of every loaded scene in load order, after the root of the kept nodes.
std::vector<Ref<Node>> Roots();
// Moves the node to the top of a scene that is never unloaded.
void KeepAcrossScenes(Node& node);

// The first active node with that name, or with that tag, in any scene.
Ref<Node> FindNode(std::string_view name);
Ref<Node> FindNodeWithTag(std::string_view tag);
std::vector<Ref<Node>> FindNodesWithTag(std::string_view tag);
// Calls OnMessage on each component of the active node of that name; false if there is none.
bool SendMessage(std::string_view nodeName, std::string_view method, std::string_view text);

template <class T>
Ref<T> Find(Search search = Search::Active) {
  for (const Ref<Node>& root : Roots()) {
    if (Ref<T> found = root->GetInChildren<T>(search)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::Active) {
  std::vector<Ref<T>> found;
  for (const Ref<Node>& root : Roots()) {
    for (const Ref<T>& component : root->GetAllInChildren<T>(search)) found.push_back(component);
  }
  return found;
}

}  // namespace scenes
