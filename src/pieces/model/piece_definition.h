#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "pieces/model/piece_layer_def.h"
#include "pieces/model/piece_value.h"

// A piece as data: its number, its place, its id and its layers, bottom first.
// A value: a copy has layer definitions of its own.
class PieceDefinition {
 public:
  using LayerDefs = std::vector<std::shared_ptr<PieceLayerDef>>;

  PieceDefinition() = default;
  explicit PieceDefinition(int id, PieceValue pieceValue = {});
  PieceDefinition(int id, int value, int scale);
  // Copies under another id.
  PieceDefinition(int id, const PieceDefinition& other);
  PieceDefinition(int id, const PieceDefinition& other, PieceValue pieceValue);
  PieceDefinition(const PieceDefinition& other);
  PieceDefinition(PieceDefinition&&) = default;
  PieceDefinition& operator=(const PieceDefinition& other);
  PieceDefinition& operator=(PieceDefinition&&) = default;

  // A plain ball that has no id yet (-1).
  static PieceDefinition Ball(PieceValue pieceValue);

  int Id() const { return _id; }
  PieceValue GetPieceValue() const { return _pieceValue; }
  void SetPieceValue(PieceValue pieceValue) { _pieceValue = pieceValue; }
  Vec3 Position() const { return _position; }
  void SetPosition(Vec3 position) { _position = position; }
  Quat Rotation() const { return _rotation; }
  void SetRotation(Quat rotation) { _rotation = rotation; }
  const LayerDefs& PieceLayerDefinitions() const { return _pieceLayerDefinitions; }

  // Both add on top. The first keeps the very object it is given.
  void AddLayerDef(std::shared_ptr<PieceLayerDef> layerDef);
  template <class T>
  T& AddLayerDef() {
    auto layerDef = std::make_shared<T>();
    AddLayerDef(layerDef);
    return *layerDef;
  }
  // Removes the lowest of that type.
  void RemoveLayerDef(PieceLayerTypes layerType);
  void RemoveAllLayerDefBut(PieceLayerTypes layerType);

  bool HasLayer(PieceLayerTypes layerType) const { return GetLayerDefByType(layerType) != nullptr; }
  // The lowest of that type, or null.
  PieceLayerDef* GetLayerDefByType(PieceLayerTypes layerType) const;
  std::vector<PieceLayerTypes> GetListOfLayerTypes() const;
  int GetAmountOfLayers() const { return static_cast<int>(_pieceLayerDefinitions.size()); }
  bool HaveLayerThatRequirePieceValue() const { return HasLayer(PieceLayerTypes::Merge); }

  // Top layer first: "Ice_1_Merge_8".
  std::string GetName() const;
  // Top layer first: "IceMerge".
  std::string GetNameForTracking() const;

  // The same number, as many layers, and each of our layer types somewhere in the other.
  bool Equals(const PieceDefinition& other) const;
  // Each of our layer types is in the other; number and layer count matter only for a ball.
  bool EqualsForGoalsUi(const PieceDefinition& other) const;
  bool IsOK() const;
  // Drops the merge layer unless all else is ice or a cage, which alone can hold a ball.
  void FIX_MERGE_LAYER();

  void Fields(Archive& archive);

 private:
  bool LayerTypesAreIn(const PieceDefinition& other) const;

  PieceValue _pieceValue;
  Vec3 _position{0};
  Quat _rotation{1, 0, 0, 0};
  int _id = 0;
  LayerDefs _pieceLayerDefinitions;
};
