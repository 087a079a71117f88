/*
 * Moves pieces in and out of play. PieceCreator assigns the id and keeps the piece in its own
 * list, then SetUpForGameplay turns on the trail and adds it to the gameplay list; removal undoes
 * this in reverse order. Pieces made for the UI skip the gameplay list.
 */
#include "board/pieces/gameplay_piece_creator.h"

#include "engine/render/line_renderer.h"
#include "pieces/rendering/piece_renderer.h"

GameplayPieceCreator::GameplayPieceCreator(std::unique_ptr<PieceCreator> pieceCreator)
    : _pieceCreator(std::move(pieceCreator)), _finder(_gameplayPieces, *_pieceCreator) {}

void GameplayPieceCreator::DeInit() {
  _gameplayPieces.clear();
  _pieceCreator->DeInit();
}

void GameplayPieceCreator::CreateLayaout(const std::vector<PieceDefinition>& defs) {
  _pieceCreator->CreateLayout(defs, [this](Piece& piece) { SetUpForGameplay(piece); });
}

// RemovePiece erases the entry it is given, so the loop ends. Display pieces are not in this list
// and stay.
void GameplayPieceCreator::ResetLayout() {
  while (!_gameplayPieces.empty()) RemovePiece(*_gameplayPieces.back());
}

Piece& GameplayPieceCreator::CreatePieceForGameplay(const PieceDefinition& def, Vec3 position) {
  Piece& piece = _pieceCreator->CreatePiece(def, position, Quat(1, 0, 0, 0), true);
  SetUpForGameplay(piece);
  return piece;
}

Piece& GameplayPieceCreator::CreatePieceForUI(const PieceDefinition& def, UIType uiType) {
  Piece& piece = _pieceCreator->CreatePiece(def, false);
  piece.InitForUi(uiType);
  return piece;
}

void GameplayPieceCreator::RemovePiece(Piece& piece) {
  UnsetForGameplay(piece);
  _pieceCreator->RemovePiece(piece);
}

// Appends without looking for an earlier entry, so call it once per piece.
void GameplayPieceCreator::SetUpForGameplay(Piece& piece) {
  piece.GetPieceRenderer().GetTrailRenderer().SetEnabled(true);
  _gameplayPieces.emplace_back(piece);
}

// On its own this leaves the piece in PieceCreator's list, which PieceFinder counts as something
// in flight.
void GameplayPieceCreator::UnsetForGameplay(Piece& piece) {
  piece.GetPieceRenderer().GetTrailRenderer().SetEnabled(false);
  std::erase(_gameplayPieces, Ref<Piece>(piece));
}
