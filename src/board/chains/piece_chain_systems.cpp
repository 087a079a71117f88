/*
 * Links chains to their anchor pieces and keeps them informed of removals. The constructor
 * subscribes to the removal message, Init fills the list from the pieces in play, and UpdateChains
 * passes each removed piece on and drops chains that are gone or disabled.
 */
#include "board/chains/piece_chain_systems.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "engine/engine.h"
#include "pieces/layers/chains/piece_layer_chain.h"
#include "pieces/layers/chains/piece_layer_chain_v2.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

using GlobalGameMessages::GameplayMessages::PieceRemovedMessage;

namespace {

// -1 is a fixed point, though pieces made during play have that id too.
Ref<Piece> AnchorPiece(const PieceFinder& finder, int id) {
  return id < 0 ? nullptr : finder.GetPieceById(id);
}

}  // namespace

template <class ChainLayer>
ChainSystemOf<ChainLayer>::ChainSystemOf(PiecesManager& piecesManager) : GamePlaySystem(piecesManager) {
  _pieceRemoved = broker::Subscribe<PieceRemovedMessage>([this](const PieceRemovedMessage& message) {
    if (message.piece) UpdateChains(*message.piece);
  });
}

template <class ChainLayer>
void ChainSystemOf<ChainLayer>::Init() {
  const PieceFinder& finder = _piecesManager.GetPieceFinder();
  for (const Ref<Piece>& piece : PieceList(_piecesManager.GameplayPieces())) {
    if (!piece || piece->IsDisabled()) continue;
    const auto chain = piece->ActiveLayer().template As<ChainLayer>();
    if (!chain) continue;
    const auto& def = chain->ChainDef();
    // A fixed end is handed over as a null piece.
    chain->RelatePieces(AnchorPiece(finder, def.Anchor1Id()), AnchorPiece(finder, def.Anchor2Id()));
    _chains.push_back(chain);
  }
}

template <class ChainLayer>
void ChainSystemOf<ChainLayer>::UpdateChains(const Piece& removedPiece) {
  // Runs from the back so that an erase shifts just entries already visited: with the middle of
  // three dead, index 2 is done before 1 is erased, and 0 follows.
  for (size_t index = _chains.size(); index-- > 0;) {
    const Ref<ChainLayer> chain = _chains[index];
    if (!chain || chain->IsDisabled()) {
      _chains.erase(_chains.begin() + std::ptrdiff_t(index));
    } else {
      chain->RemoveAnchorFromChain(removedPiece);
    }
  }
}

// The member bodies are in this source file, so a further kind of chain needs its own line here to
// link.
template class ChainSystemOf<PieceLayerChain>;
template class ChainSystemOf<PieceLayerChainV2>;
