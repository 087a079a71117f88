#pragma once

#include <vector>

#include "pieces/model/piece_layer_def.h"
#include "pieces/model/piece_value.h"

// A lock as data: it opens when it has eaten its balls or, as a room lock, when the room's goals are met.
// Switched off: its stored fields, its layer and its line among the kinds, without which no room can be
// locked.
class PieceLayerBallEaterDef : public LayerDefOf<PieceLayerTypes::Lock> {
 public:
  void SetKinematic(bool kinematic) { _kinematic = kinematic; }
  void AddBallToEat(PieceValue value) { _ballsToEat.push_back(value); }
  void SetRoomLock(bool roomLock) { _roomLock = roomLock; }

 private:
  bool _kinematic = false;
  std::vector<PieceValue> _ballsToEat;
  bool _roomLock = false;
};
