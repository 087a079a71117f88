#pragma once

#include <vector>

#include "engine/base/math.h"
#include "level/systems/gameplay_system.h"

class GoalsSystem;
class LevelHud;
class IBallEater;
class MultipleRoomLevelSystem;
class ObjectManager;
class OrbSystem;

// One eater of the level.
struct BallEaterEntry {
  // A layer goes back to its pool with its piece, and may then serve another.
  bool Exists() const;
  bool operator==(const BallEaterEntry&) const = default;

  Ref<IBallEater> ballEater;
  Ref<Piece> piece;
  bool isBoardObject = false;
};

// Offers each ball that a merge or an upgrade makes to the eaters that the level began with.
class PieceBallEaterSystem : public GamePlaySystem {
 public:
  PieceBallEaterSystem(PiecesManager& piecesManager, const ObjectManager& objectManager, OrbSystem& orbSystem,
                       LevelHud& hudController);

  void OnBoardTranstionStart() override { _paused = true; }
  void OnBoardTranstionEnd() override;

 private:
  void OnDestroy() override { _ballCreated.Dispose(); }
  void CheckBallEaters(Ref<Piece> target);
  void CheckValidatedPiece(Piece& target);
  void CheckLives(const BallEaterEntry& entry);

  OrbSystem& _orbSystem;
  LevelHud& _hudController;
  std::vector<BallEaterEntry> _entries;
  std::vector<Ref<Piece>> _piecesCreatedDuringPause;
  bool _paused = false;
  Subscription _ballCreated;
};

// Opens the room lock once the room's goals are met.
class PieceRoomLockSystem : public GamePlaySystem {
 public:
  PieceRoomLockSystem(PiecesManager& piecesManager, GoalsSystem& goalsSystem,
                      MultipleRoomLevelSystem& multipleRoomLevelSystem);

 private:
  void OnUpdate() override;

  GoalsSystem& _goalsSystem;
  MultipleRoomLevelSystem& _multipleRoomLevelSystem;
};
