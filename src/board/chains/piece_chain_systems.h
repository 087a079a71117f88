#pragma once

#include <vector>

#include "engine/base/object.h"
#include "level/systems/gameplay_system.h"

class PieceLayerChain;
class PieceLayerChainV2;

// Ties each chain of one kind to its anchor pieces when the level starts, and tells every chain of each piece
// that leaves the board; the chain decides whether that was one of its own.
template <class ChainLayer>
class ChainSystemOf : public GamePlaySystem {
 public:
  explicit ChainSystemOf(PiecesManager& piecesManager);

  void Init() override;
  void UpdateChains(const Piece& removedPiece);
  const std::vector<Ref<ChainLayer>>& Chains() const { return _chains; }

 private:
  void OnDestroy() override { _pieceRemoved.Dispose(); }

  std::vector<Ref<ChainLayer>> _chains;
  Subscription _pieceRemoved;
};

// Steel chains.
class PieceChainSystem : public ChainSystemOf<PieceLayerChain> {
 public:
  using ChainSystemOf::ChainSystemOf;
};

// Golden chains.
class PieceChainSystemV2 : public ChainSystemOf<PieceLayerChainV2> {
 public:
  using ChainSystemOf::ChainSystemOf;
};
