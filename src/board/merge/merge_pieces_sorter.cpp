/*
 * Puts the piece that the merged one grows from into the first of two references, by swapping them
 * in place. The tuning's merge type picks the rule. The tier rule searches the mergeable pieces
 * and falls back on age when it can't decide.
 */
#include "board/merge/merge_pieces_sorter.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"

void MergePiecesSorter::SortPieces(Ref<Piece>& piece0, Ref<Piece>& piece1) const {
  switch (GameData::Get().MergeData().mergeType) {
    case MergePieceData::MergeType::HEIGHT: return GetMergeOrderByHeight(piece0, piece1);
    case MergePieceData::MergeType::OLD_NEW: return GetMergeOrderByOldNew(piece0, piece1);
    case MergePieceData::MergeType::NEXT_TIER: return GetMergeOrderByClosestToNextTier(piece0, piece1);
  }
}

void MergePiecesSorter::GetMergeOrderByHeight(Ref<Piece>& piece0, Ref<Piece>& piece1) {
  if (piece1->Position().y > piece0->Position().y) std::swap(piece0, piece1);
}

void MergePiecesSorter::GetMergeOrderByOldNew(Ref<Piece>& piece0, Ref<Piece>& piece1) {
  if (piece0->GetPieceLogic().BornTime() > piece1->GetPieceLogic().BornTime()) std::swap(piece0, piece1);
}

// Only the tier of `piece0` is read, and it stands for both. Distances stay squared, as only their
// order counts: 9 for `piece0` and 4 for `piece1` swaps them.
void MergePiecesSorter::GetMergeOrderByClosestToNextTier(Ref<Piece>& piece0, Ref<Piece>& piece1) const {
  const int nextTier = piece0->GetPieceLogic().PieceTier() + 1;
  float nearest0 = std::numeric_limits<float>::max();
  float nearest1 = nearest0;
  for (const Ref<Piece>& other : _piecesManager.GetPieceFinder().GetMergeablePieces()) {
    const PieceLogic& logic = other->GetPieceLogic();
    if (logic.PieceTier() != nextTier || logic.IsInShooter()) continue;
    nearest0 = std::min(nearest0, math::SqrLength(other->Position() - piece0->Position()));
    nearest1 = std::min(nearest1, math::SqrLength(other->Position() - piece1->Position()));
  }
  // With no piece of the next tier outside the shooter, both distances are still the maximum, so
  // they are equal and age decides.
  if (nearest1 == nearest0) return GetMergeOrderByOldNew(piece0, piece1);
  if (nearest1 < nearest0) std::swap(piece0, piece1);
}
