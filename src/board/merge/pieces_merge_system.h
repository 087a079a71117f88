#pragma once

#include "board/merge/merge_pieces_sorter.h"
#include "board/merge/piece_merge_selector.h"
#include "level/systems/gameplay_system.h"

class HapticManager;
class OrbSystem;
class PieceChainReactionsAsset;
class PieceMergeProperty;

// The merge rule: in each physics step, of all the awake pieces that have an equal within reach, the best
// pair starts to merge.
class PiecesMergeSystem : public GamePlaySystem {
 public:
  // The orb may be null.
  PiecesMergeSystem(PiecesManager& piecesManager, PieceChainReactionsAsset& chainReactions,
                    Ref<OrbSystem> orbSystem);

  void OnUpdate() override;
  void OnFixedUpdate() override { CheckPiecesForMergeOrUpgrade(); }

 private:
  // The best pair so far; the earlier of two that score the same.
  class Merge {
   public:
    bool Valid() const { return _value >= 0; }
    void Update(Ref<Piece> newOrigin, Ref<Piece> newDestination, float newValue);
    void Reset() { _value = -1; }

    Ref<Piece> Origin;
    Ref<Piece> Destination;

   private:
    float _value = -1;
  };

  void CheckPiecesForMergeOrUpgrade();
  static const PieceMergeProperty* GetMergeProperty(const Piece& piece);
  void DoUpgradeOrUpdateCurrentMerge(const PieceMergeProperty& mergeProperty, Piece& piece);
  void DoUpgrade(Piece& piece);
  void TryToDoMerge();

  Ref<OrbSystem> _orbSystem;
  Ref<HapticManager> _hapticManager;
  PieceChainReactionsAsset& _chainReactions;
  MergePiecesSorter _piecesSorter;
  PieceMergeSelector _pieceMergeSelector;
  Merge _currentMerge;
};
