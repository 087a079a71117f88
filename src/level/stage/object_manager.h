#pragma once

#include <vector>

#include "board/objects/editor_selectable_template.h"
#include "engine/scene/node.h"

// Makes the board objects of a layout, finds them for the gameplay systems, and clears them away.
class ObjectManager {
 public:
  void Create(const std::vector<EditorTemplate>& entries, Node& parent, PiecesManager& piecesManager);
  // Null, after an error line, for an entry without a template or a definition.
  Ref<Node> CreateAndInitObject(const EditorTemplate& entry, Node& parent, PiecesManager& piecesManager);
  void ClearAllPieces();
  void Deinit() { ClearAllPieces(); }

  // Those that still exist, oldest first.
  std::vector<Ref<Node>> GetObjects() const;

  // The first active T on or below each object, oldest first.
  template <class T>
  std::vector<Ref<T>> GetAllObjectsWithComponent() const {
    std::vector<Ref<T>> found;
    for (const Ref<Node>& object : GetObjects()) {
      if (Ref<T> component = object->GetInChildren<T>()) found.push_back(component);
    }
    return found;
  }

  // The T on each object's root, newest first.
  template <class T>
  std::vector<Ref<T>> GetObjectsAs() const {
    std::vector<Ref<T>> found;
    for (const Ref<Node>& object : GetObjects()) {
      if (Ref<T> component = object->Get<T>()) found.insert(found.begin(), component);
    }
    return found;
  }

 private:
  Ref<Node> CreateObject(const EditorTemplate& entry, Node& parent);

  std::vector<Ref<Node>> _objects;
  std::vector<Ref<EditorSelectableTemplate>> _boardObjects;
};
