/*
 * Fills the template registry; layers come from the LayerKinds table, and a kind without a build
 * function gets no template.
 */
#include "pieces/pieces_templates.h"

#include "engine/assets/templates.h"
#include "pieces/factory/layer_kinds.h"
#include "pieces/live/death_zone.h"
#include "pieces/live/piece.h"

void RegisterPiecesTemplates() {
  templates::Register<Piece>(Piece::kTemplate);
  templates::Register<DeathZone>(DeathZone::kTemplate);
  for (const LayerKind& kind : LayerKinds()) {
    if (kind.build) templates::Register(LayerTemplateKey(kind.type), kind.build);
  }
}
