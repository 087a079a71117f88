/*
 * Copies definitions by way of their stored form, and ties a board object to its definition for as
 * long as it is initialised.
 */
#include "board/objects/editor_template.h"

#include "board/objects/editor_selectable_template.h"
#include "engine/data/archive.h"

// Only what `Fields` archives gets across, so a kind with unstored settings has to override this.
std::shared_ptr<EditorTemplateDef> EditorTemplateDef::Clone() const {
  std::shared_ptr<EditorTemplateDef> copy = Subtypes().Create(Subtypes().NameOf(*this));
  records::Read(records::Write(*this), *copy);
  return copy;
}

void EditorTemplate::Fields(Archive& archive) {
  archive("_position", _position);
  archive("_rotation", _rotation);
  archive("_templateDefinition", _templateDefinition);
  archive("TemplatePath", TemplatePath);
}

void EditorSelectableTemplate::Init(std::shared_ptr<EditorTemplateDef> definition) {
  _definition = std::move(definition);
  OnInit();
}

// The hook runs first, while the definition can still be read.
void EditorSelectableTemplate::DeInit() {
  OnDeInit();
  _definition.reset();
}
