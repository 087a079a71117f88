#pragma once

#include <map>
#include <optional>

#include "board/stickiness/stickiness_properties.h"
#include "engine/async/task.h"
#include "level/systems/gameplay_system.h"

class OrbSystem;

// Sticks pieces and lets them go, at StickPieceMessage and UnStickPieceMessage. A piece stays on its list
// from the first until it is let go, so sticking it again changes nothing.
class StickinessSystem : public GamePlaySystem {
 public:
  // Tells the orb how to ask after a stuck piece.
  StickinessSystem(PiecesManager& piecesManager, OrbSystem& orbSystem);

  // None unless the piece is stuck.
  std::optional<StickinessProperties> GetSticknessPropertiesOfPiece(const Piece& piece) const;

 private:
  void OnDestroy() override;
  // What it needs of the collision is read at once; the sender may reuse the record.
  void Lock(Piece& piece, const StickinessProperties& properties, const StickinessCollisionData& collision);
  Task<> ShowImpact(Vec3 spawnPoint, Vec3 towardsPiece, bool sticksToBackground);
  void Unlock(int pieceId);

  Ref<OrbSystem> _orbSystem;
  std::map<int, StickinessProperties> _stickedPieces;  // By piece id.
};

// Tells the sticky walls of the pieces that leave the board.
class PieceStickyBoardWallSystem : public GamePlaySystem {
 public:
  using GamePlaySystem::GamePlaySystem;

  void Init() override;

 private:
  std::vector<Ref<class PieceLayerStickyBoardWall>> _walls;
};
