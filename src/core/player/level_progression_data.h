#pragma once

#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "engine/base/math.h"

// A ball of a saved board. The scale of its value is not kept.
struct BoardPieceData {
  int Id = 0;
  int PieceValue = 0;
  Vec3 Position{0};

  void Fields(Archive& archive);
};

// The snapshot from which a level of several rooms can be resumed.
class LevelProgressionData : public PersistentBaseData {
 public:
  const std::vector<BoardPieceData>& BoardPiecesData() const { return _boardPiecesData; }
  int TierPieceInShooter() const { return _tierPieceInShooter; }
  int TierPieceInQueue() const { return _tierPieceInQueue; }
  int BoardIndex() const { return _boardIndex; }
  int Score() const { return _score; }
  // The name of the level's asset.
  const std::string& LevelId() const { return _levelId; }

  void SetDataAndSave(std::string levelId, std::vector<BoardPieceData> pieces, int tierPieceInShooter,
                      int tierPieceInQueue, int boardIndex, int score);

  void Fields(Archive& archive) override;

 private:
  // Keeps the level id.
  void InternalReset() override;

  std::vector<BoardPieceData> _boardPiecesData;
  int _tierPieceInShooter = -1;
  int _tierPieceInQueue = -1;
  int _boardIndex = 0;
  int _score = 0;
  std::string _levelId;
};
