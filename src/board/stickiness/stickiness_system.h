#pragma once

#include <map>
#include <optional>

#include "board/stickiness/stickiness_properties.h"
#include "level/systems/gameplay_system.h"

// Sticks pieces and lets them go, at StickPieceMessage and UnStickPieceMessage.
class StickinessSystem : public GamePlaySystem {
 public:
  explicit StickinessSystem(PiecesManager& piecesManager);

  // None unless the piece is stuck.
  std::optional<StickinessProperties> GetSticknessPropertiesOfPiece(const Piece& piece) const;

 private:
  void Lock(Piece& piece, const StickinessProperties& properties, const StickinessCollisionData& collision);
  void Unlock(int pieceId);

  std::map<int, StickinessProperties> _stickedPieces;  // By piece id.
};
