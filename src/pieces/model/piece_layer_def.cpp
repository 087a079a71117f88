/*
 * Copies, names and stores layer definitions; copying goes through `Fields`, so a member left out
 * there needs its own UpdateFromDef.
 */
#include "pieces/model/piece_layer_def.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/archive.h"

void PieceLayerDef::UpdateFromDef(const PieceLayerDef& otherLayerDef) {
  records::Read(records::Write(otherLayerDef), *this);
}

std::string PieceLayerDef::GetName() const { return ToString(LayerType()) + "_"; }

std::shared_ptr<PieceLayerDef> PieceLayerDef::Clone() const {
  // Made from the type code, so the copy has the right class before its fields are filled.
  auto copy = PieceLayerDefsFactory::CreatePieceLayerDef(LayerType());
  copy->UpdateFromDef(*this);
  return copy;
}

void PieceLayerBlockerDef::SetHealth(int health) { _health = std::max(0, health); }

std::string PieceLayerBlockerDef::GetName() const {
  return fmt::format("{}{}_", PieceLayerDef::GetName(), _health);
}

void PieceLayerBlockerDef::Fields(Archive& archive) {
  archive("_health", _health);
  archive("_size", _size);
}
