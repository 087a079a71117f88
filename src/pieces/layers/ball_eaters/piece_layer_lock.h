#pragma once

#include <vector>

#include "pieces/layers/piece_layer.h"
#include "pieces/model/piece_value.h"

class Collider;

// A lock as data: it opens when it has eaten its balls or, as a room lock, when the room's goals are met.
class PieceLayerBallEaterDef : public LayerDefOf<PieceLayerTypes::Lock> {
 public:
  void SetKinematic(bool kinematic) { _kinematic = kinematic; }
  void AddBallToEat(PieceValue value) { _ballsToEat.push_back(value); }
  void SetRoomLock(bool roomLock) { _roomLock = roomLock; }
  void Fields(Archive& archive) override;

 private:
  bool _kinematic = false;
  std::vector<PieceValue> _ballsToEat;
  bool _roomLock = false;
};

// Keeps a room shut.
// Switched off: eating, opening and its look; it only stands there.
class PieceLayerLock : public TypedPieceLayer<PieceLayerBallEaterDef> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;

  Ref<Collider> _collider;
};
