#include "core/player/level_progression_data.h"

#include "engine/data/archive.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_definition.h"

void LevelProgressionData::SetDataAndSave(std::string levelId, const std::vector<Ref<Piece>>& pieces,
                                          int tierPieceInShooter, int tierPieceInQueue, int boardIndex,
                                          int score) {
  _boardPiecesData.clear();
  for (const Ref<Piece>& piece : pieces) {
    if (piece)
      _boardPiecesData.push_back({piece->Id(), piece->Value().PieceValueInScale(), piece->Position()});
  }
  _tierPieceInQueue = tierPieceInQueue;
  _tierPieceInShooter = tierPieceInShooter;
  _boardIndex = boardIndex;
  _score = score;
  Store(_levelId, std::move(levelId));
}

std::vector<PieceDefinition> LevelProgressionData::GetPieceDefinitionsFromData() const {
  std::vector<PieceDefinition> definitions;
  for (const BoardPieceData& saved : _boardPiecesData) {
    definitions.emplace_back(saved.Id, PieceDefinition::Ball(PieceValue(saved.PieceValue, 1)));
    definitions.back().SetPosition(saved.Position);
  }
  return definitions;
}

void LevelProgressionData::InternalReset() {
  _boardPiecesData.clear();
  _tierPieceInShooter = -1;
  _tierPieceInQueue = -1;
  _boardIndex = 0;
  _score = 0;
}

void LevelProgressionData::Fields(Archive& archive) {
  archive("_boardPiecesData", _boardPiecesData);
  archive("_tierPieceInShooter", _tierPieceInShooter);
  archive("_tierPieceInQueue", _tierPieceInQueue);
  archive("_boardIndex", _boardIndex);
  archive("_score", _score);
  archive("_levelId", _levelId);
}

void BoardPieceData::Fields(Archive& archive) {
  archive("Id", Id);
  archive("PieceValue", PieceValue);
  archive("Position", Position);
}
