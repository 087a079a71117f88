#pragma once

#include "engine/base/object.h"

class Piece;
class PiecesManager;

// Decides which of two merging pieces the new one grows from.
class MergePiecesSorter {
 public:
  explicit MergePiecesSorter(PiecesManager& piecesManager) : _piecesManager(piecesManager) {}

  // Each leaves that piece in `piece0`. The first goes by the tuning's merge type.
  void SortPieces(Ref<Piece>& piece0, Ref<Piece>& piece1) const;
  static void GetMergeOrderByHeight(Ref<Piece>& piece0, Ref<Piece>& piece1);
  static void GetMergeOrderByOldNew(Ref<Piece>& piece0, Ref<Piece>& piece1);
  void GetMergeOrderByClosestToNextTier(Ref<Piece>& piece0, Ref<Piece>& piece1) const;

 private:
  PiecesManager& _piecesManager;
};
