/*
 * Creates the label's text renderer and resets it. Build must run first, since Init and
 * ApplyColors use the pointer it stores without a check.
 */
#include "pieces/rendering/colored_text.h"

#include "engine/render/flat_renderers.h"
#include "engine/scene/node.h"

void ColoredText::Build(Node& node) {
  _textMesh = &node.Add<TextRenderer>();
  _textMesh->SetFontSize(0.3f);
  _textMesh->SetFacesCamera(true);
  _textMesh->SetSortingOrder(1);
  _textMesh->Paint().outlineWidth = 0.1f;
}

void ColoredText::Init() {
  GetNode().SetActive(false);
  _textMesh->SetText("");
  ApplyColors();
}

void ColoredText::ApplyColors() {
  _textMesh->SetColor(_color);
  _textMesh->Paint().outlineColor = _outlineColor;
}
