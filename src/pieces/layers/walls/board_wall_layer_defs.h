#pragma once

#include <cstddef>

#include "pieces/model/piece_layer_def.h"

// The shape of one wall segment. Level files store the number.
enum class EDestructibleBoardWallAssetType {
  Straight = 0,
  ShortCurve = 1,
  LongCurve = 2,
  ShortFitCurve = 3,
  LongFitCurve = 4,
  HalfCircleCurve = 5,
  HalfCircleFitCurve = 6,
  Ignore = 1000,
};

// One segment of a wall inside the board: which part of which shape it is, and the lives it has left. The
// destructible, sticky and shrinking walls all store these six members, in this order.
class PieceLayerDestructibleBoardWallDef : public PieceLayerDef {
 public:
  PieceLayerTypes LayerType() const override { return PieceLayerTypes::DestructibleBoardWall; }

  EDestructibleBoardWallAssetType Type() const { return _type; }
  void SetType(EDestructibleBoardWallAssetType type) { _type = type; }
  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }
  int Health() const { return _health; }
  // Never stores less than 0.
  void SetHealth(int health);
  bool RevertVisuals() const { return _revertVisuals; }
  void SetRevertVisuals(bool revertVisuals) { _revertVisuals = revertVisuals; }
  bool InvertCurve() const { return _invertCurve; }
  void SetInvertCurve(bool invertCurve) { _invertCurve = invertCurve; }
  // 0 for most segments; n for a straight one that is turned, which then shows the n-th complement.
  int StraightWallWithRotation() const { return _straightWallWithRotation; }
  void SetStraightWallWithRotation(int rotation) { _straightWallWithRotation = rotation; }

  // From another wall definition of any of the three kinds; nothing from one of another class.
  void UpdateFromDef(const PieceLayerDef& otherLayerDef) override;
  void Fields(Archive& archive) override;

  // The turn of a straight segment takes no part.
  bool Equals(const PieceLayerDef& other) const;
  bool operator==(const PieceLayerDestructibleBoardWallDef& other) const { return Equals(other); }
  size_t GetHashCode() const;

 private:
  EDestructibleBoardWallAssetType _type = EDestructibleBoardWallAssetType::Straight;
  int _index = 0;
  int _health = 1;
  bool _revertVisuals = false;
  bool _invertCurve = false;
  int _straightWallWithRotation = 0;
};

// A wall segment with a sticky face.
class PieceLayerStickyBoardWallDef : public PieceLayerDestructibleBoardWallDef {
 public:
  PieceLayerTypes LayerType() const override { return PieceLayerTypes::StickyBoardWall; }
};

// One segment of a shrinking wall; the wall itself, a board object, holds what matters.
class PieceLayerShrinkingWallDef : public PieceLayerDestructibleBoardWallDef {
 public:
  PieceLayerTypes LayerType() const override { return PieceLayerTypes::ShrinkingWall; }
};
