#pragma once

#include <memory>

#include "board/objects/editor_template.h"
#include "engine/scene/component.h"

class PiecesManager;

// Something that acts each time a shot has been made.
class ITurnBased {
 public:
  virtual ~ITurnBased() = default;
  virtual void OnTurnDone() = 0;
};

// The base of every board object: walls, portals, spawners, water and the like. The layout's pieces exist by
// the time it is initialised.
class EditorSelectableTemplate : public Component {
 public:
  void SetDependencies(Ref<PiecesManager> piecesManager) { _piecesManager = piecesManager; }
  // The definition is the loaded level's own, not a copy.
  void Init(std::shared_ptr<EditorTemplateDef> definition);
  void DeInit();

  PiecesManager& GetPiecesManager() const { return *_piecesManager; }
  // Null unless initialised.
  const std::shared_ptr<EditorTemplateDef>& GetEditorTemplateDef() const { return _definition; }

 protected:
  virtual void OnInit() {}
  virtual void OnDeInit() {}

  // Throws if the level paired the object with a definition of another kind.
  template <class Def>
  Def& Definition() const {
    return dynamic_cast<Def&>(*_definition);
  }

 private:
  Ref<PiecesManager> _piecesManager;
  std::shared_ptr<EditorTemplateDef> _definition;
};
