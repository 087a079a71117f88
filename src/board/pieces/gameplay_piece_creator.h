/*
 * Keeps the pieces in play as a list apart from PieceCreator's, which also holds display pieces,
 * and lets a PieceFinder answer from both.
 */
#pragma once

#include <memory>
#include <vector>

#include "board/pieces/piece_creator.h"
#include "board/pieces/piece_finder.h"

// Keeps the list of the pieces in play, which includes those in the launcher, oldest first.
class GameplayPieceCreator {
 public:
  explicit GameplayPieceCreator(std::unique_ptr<PieceCreator> pieceCreator);

  void Init() { _pieceCreator->Init(); }
  void DeInit();

  const PieceList& Pieces() const { return _gameplayPieces; }
  PieceFinder& GetPieceFinder() { return _finder; }
  void SetScaleFactor(float scaleFactor) { _pieceCreator->SetScaleFactor(scaleFactor); }

  void CreateLayaout(const std::vector<PieceDefinition>& defs);
  bool MakeOneAhead(const std::vector<PieceDefinition>& defs) { return _pieceCreator->MakeOneAhead(defs); }
  void ResetLayout();

  Piece& CreatePieceForGameplay(const PieceDefinition& def, Vec3 position);
  Piece& CreatePieceForUI(const PieceDefinition& def, UIType uiType);
  void RemovePiece(Piece& piece);
  // Leaves the gameplay list alone, so the piece must be a display piece or already out of play
  // through UnsetForGameplay.
  void RemoveUiPiece(Piece& piece) { _pieceCreator->RemoveUIPiece(piece); }
  void ReleaseLayer(Piece& piece, PieceLayer& layer) { _pieceCreator->ReleaseLayer(piece, layer); }

  void SetUpForGameplay(Piece& piece);
  void UnsetForGameplay(Piece& piece);

 private:
  std::unique_ptr<PieceCreator> _pieceCreator;
  PieceList _gameplayPieces;
  // Refers to the two members above and is built by dereferencing the first, so it stays declared
  // after them.
  PieceFinder _finder;
};
