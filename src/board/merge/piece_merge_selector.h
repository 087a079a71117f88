#pragma once

#include <optional>

#include "board/pieces/piece_creator.h"

class PiecesManager;

// Finds the partner that a piece should merge with: of its equals in reach and in sight, the one that starts
// the longest chain.
class PieceMergeSelector {
 public:
  static constexpr char MergeSelectorTag[] = "[MergeSelector]";

  struct Choice {
    Ref<Piece> piece;
    float mergeValue = 0;
  };

  explicit PieceMergeSelector(PiecesManager& piecesManager) : _pieceManager(piecesManager) {}

  std::optional<Choice> SelectPieceToMerge(Piece& piece, float radius);

  // It can act, and its active layer is one that merges.
  static bool IsMergeable(const Piece& piece);
  static bool CanMerge(PieceValue value, int pieceId, const Piece& other);
  static bool BlockerBetween(Vec3 position, const Piece& candidatePiece, float radius);

 private:
  const PieceList& GetCandidatesToMerge(int pieceId, Vec3 position, PieceValue value, float radius);
  std::optional<Choice> SelectCandidateByValue(const PieceList& candidates, bool log);
  float GetMergeValue(Piece& piece);
  float GetChainValue(Piece& piece);

  PiecesManager& _pieceManager;
  PieceList _excludedPieces;  // Those that the running selection has visited.
};

// For tools; values are not compared.
namespace EditorPieceMergeUtils {

bool CanMerge(const Piece& piece);
bool CanMerge(const Piece& a, const Piece& b);

}  // namespace EditorPieceMergeUtils
