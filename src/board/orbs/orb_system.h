#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_value.h"

class HudController;
class Level;
class PiecesManager;
struct OrbDefinition;

// The meter that merges fill, and that turns a ball into a power-up when it is full.
// Switched off: it never fills.
class OrbSystem : public Component {
 public:
  // `levelOrbDef` is null for a level that plays with the game's own orb.
  void Init(const OrbDefinition* /*levelOrbDef*/, HudController&, float /*timeInIdleToConvertPiece*/,
            PiecesManager&, Level&) {}
  void Reset() {}
  void Deinit() {}
  void ForceFill() {}
  void OnMerge(Vec3 /*mergePos*/, PieceValue /*nextPieceValue*/) {}
};
