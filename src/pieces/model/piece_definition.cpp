/*
 * Builds, copies, edits, compares and stores a piece as data. The order of the layer list matters:
 * adding appends on top, searches stop at the lowest match, and names are built by putting each
 * higher layer in front. Nearly all of this calls through the layer pointers unchecked, so the
 * list must not hold a null.
 */
#include "pieces/model/piece_definition.h"

#include <algorithm>

#include "engine/data/archive.h"

PieceDefinition::PieceDefinition(int id, PieceValue pieceValue) : _pieceValue(pieceValue), _id(id) {}

PieceDefinition::PieceDefinition(int id, int value, int scale)
    : PieceDefinition(id, PieceValue(value, scale)) {}

PieceDefinition::PieceDefinition(int id, const PieceDefinition& other)
    : PieceDefinition(id, other, other._pieceValue) {}

PieceDefinition::PieceDefinition(int id, const PieceDefinition& other, PieceValue pieceValue)
    : _pieceValue(pieceValue), _position(other._position), _rotation(other._rotation), _id(id) {
  // Cloning in order keeps bottom first, and changing a layer of the copy leaves the source alone.
  for (const auto& layerDef : other._pieceLayerDefinitions) AddLayerDef(layerDef->Clone());
}

PieceDefinition::PieceDefinition(const PieceDefinition& other) : PieceDefinition(other._id, other) {}

PieceDefinition& PieceDefinition::operator=(const PieceDefinition& other) {
  // The temporary selects the move assignment, so this does not call itself. The copy is complete
  // before anything is overwritten, which makes self-assignment work.
  return *this = PieceDefinition(other);
}

PieceDefinition PieceDefinition::Ball(PieceValue pieceValue) {
  PieceDefinition ball(-1, pieceValue);
  ball.AddLayerDef<PieceLayerMergeDef>();
  return ball;
}

void PieceDefinition::AddLayerDef(std::shared_ptr<PieceLayerDef> layerDef) {
  _pieceLayerDefinitions.push_back(std::move(layerDef));
}

void PieceDefinition::RemoveLayerDef(PieceLayerTypes layerType) {
  const auto found = std::ranges::find(_pieceLayerDefinitions, layerType, &PieceLayerDef::LayerType);
  if (found != _pieceLayerDefinitions.end()) _pieceLayerDefinitions.erase(found);
}

void PieceDefinition::RemoveAllLayerDefBut(PieceLayerTypes layerType) {
  std::erase_if(_pieceLayerDefinitions,
                [&](const auto& layerDef) { return layerDef->LayerType() != layerType; });
}

PieceLayerDef* PieceDefinition::GetLayerDefByType(PieceLayerTypes layerType) const {
  const auto found = std::ranges::find(_pieceLayerDefinitions, layerType, &PieceLayerDef::LayerType);
  // The definition keeps ownership; the pointer is good only while something still holds that
  // layer.
  return found == _pieceLayerDefinitions.end() ? nullptr : found->get();
}

std::vector<PieceLayerTypes> PieceDefinition::GetListOfLayerTypes() const {
  std::vector<PieceLayerTypes> types;
  for (const auto& layerDef : _pieceLayerDefinitions) types.push_back(layerDef->LayerType());
  return types;
}

std::string PieceDefinition::GetName() const {
  std::string name = _pieceValue.GetPieceValueString();
  // For Merge below Ice with health 1 and the number 8, the name grows from "8" to "Merge_8" to
  // "Ice_1_Merge_8".
  for (const auto& layerDef : _pieceLayerDefinitions) name.insert(0, layerDef->GetName());
  return name;
}

std::string PieceDefinition::GetNameForTracking() const {
  std::string name;
  for (const auto& layerDef : _pieceLayerDefinitions) name.insert(0, ToString(layerDef->LayerType()));
  return name;
}

// Looks one way only and ignores order and number. A piece without layers passes against any
// other.
bool PieceDefinition::LayerTypesAreIn(const PieceDefinition& other) const {
  return std::ranges::all_of(_pieceLayerDefinitions,
                             [&](const auto& layerDef) { return other.HasLayer(layerDef->LayerType()); });
}

bool PieceDefinition::Equals(const PieceDefinition& other) const {
  return _pieceValue == other._pieceValue && GetAmountOfLayers() == other.GetAmountOfLayers() &&
         LayerTypesAreIn(other);
}

bool PieceDefinition::EqualsForGoalsUi(const PieceDefinition& other) const {
  // Only this side is asked for a merge layer: a lone Ice here matches Ice over Merge with any
  // number.
  return HaveLayerThatRequirePieceValue() ? Equals(other) : LayerTypesAreIn(other);
}

bool PieceDefinition::IsOK() const {
  // The check for emptiness is needed because all_of is true for an empty list.
  return !_pieceLayerDefinitions.empty() && std::ranges::all_of(_pieceLayerDefinitions, &PieceLayerDef::IsOK);
}

void PieceDefinition::FIX_MERGE_LAYER() {
  using enum PieceLayerTypes;
  const auto goesWithABall = [](PieceLayerTypes type) {
    // Merge is in the list so that it does not rule itself out. Merge with Ice stays; Merge with
    // Barrel loses its Merge.
    return type == Merge || type == Ice || type == Cage;
  };
  if (!std::ranges::all_of(_pieceLayerDefinitions, goesWithABall, &PieceLayerDef::LayerType)) {
    RemoveLayerDef(Merge);
  }
}

void PieceDefinition::Fields(Archive& archive) {
  archive("_pieceValue", _pieceValue);
  archive("_position", _position);
  archive("_rotation", _rotation);
  archive("_id", _id);
  archive("_pieceLayerDefinitions", _pieceLayerDefinitions);
  // The nulls are already erased when this throws.
  if (std::erase(_pieceLayerDefinitions, nullptr) > 0) throw DataError("a layer of a piece is null");
}
