/*
 * Replaces, clears and archives the snapshot of a level in play. SetDataAndSave takes over a
 * complete new state in one call, and the two Fields methods tie each value to its key, for
 * reading and writing alike, so a renamed key no longer finds what older saves hold.
 */
#include "core/player/level_progression_data.h"

#include "engine/data/archive.h"

void LevelProgressionData::SetDataAndSave(std::string levelId, std::vector<BoardPieceData> pieces,
                                          int tierPieceInShooter, int tierPieceInQueue, int boardIndex,
                                          int score) {
  _boardPiecesData = std::move(pieces);
  _tierPieceInQueue = tierPieceInQueue;
  _tierPieceInShooter = tierPieceInShooter;
  _boardIndex = boardIndex;
  _score = score;
  // Store comes last, so that whatever it sets off finds the whole snapshot in place.
  Store(_levelId, std::move(levelId));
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
