/*
 * Turns layout entries into nodes and later takes them down. _objects holds every node made, while
 * _boardObjects holds the EditorSelectableTemplate components among them, which are given a DeInit
 * before their nodes are destroyed.
 */
#include "level/stage/object_manager.h"

#include "board/pieces/pieces_manager.h"
#include "engine/engine.h"

void ObjectManager::Create(const std::vector<EditorTemplate>& entries, Node& parent,
                           PiecesManager& piecesManager) {
  for (const EditorTemplate& entry : entries) CreateAndInitObject(entry, parent, piecesManager);
}

Ref<Node> ObjectManager::CreateAndInitObject(const EditorTemplate& entry, Node& parent,
                                             PiecesManager& piecesManager) {
  if (!entry._templateDefinition || !templates::Exists(entry.TemplatePath)) {
    logging::Error("The board object \"{}\" is left out: it needs a template and a definition",
                   entry.TemplatePath);
    return nullptr;
  }
  const Ref<Node> object = CreateObject(entry, parent);
  // A node without this component gets no definition, but is still kept in _objects and returned.
  if (const auto boardObject = object->Get<EditorSelectableTemplate>()) {
    boardObject->SetDependencies(piecesManager);
    boardObject->Init(entry._templateDefinition);
    _boardObjects.push_back(boardObject);
  }
  return object;
}

Ref<Node> ObjectManager::CreateObject(const EditorTemplate& entry, Node& parent) {
  return _objects.emplace_back(
      Instantiate(entry.TemplatePath, entry._position, math::Normalized(entry._rotation), parent));
}

void ObjectManager::ClearAllPieces() {
  // The list is emptied before the first DeInit runs, so code called from there cannot meet
  // half-cleared entries.
  for (const auto& boardObject : std::exchange(_boardObjects, {})) {
    if (boardObject) boardObject->DeInit();
  }
  // Switched off first, or they would stand among the objects of a retry until the frame ends.
  for (const Ref<Node>& object : GetObjects()) {
    object->SetActive(false);
    object->Destroy();
  }
  _objects.clear();
}

std::vector<Ref<Node>> ObjectManager::GetObjects() const {
  // Works on a copy, so callers can destroy objects while looping; Refs to nodes already gone read
  // as null and are dropped.
  std::vector<Ref<Node>> objects = _objects;
  std::erase(objects, nullptr);
  return objects;
}
