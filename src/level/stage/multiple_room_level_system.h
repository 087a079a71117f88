#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"

class CinemachineCameraController;
class GameplaySystems;
class GoalsSystem;
class LevelHud;
class Level;
class LevelDefinition;
class LevelProgressionData;
class LevelsManager;
class Piece;
class PiecesManager;
class Shooter;
struct LevelRoom;

// Takes a level of several rooms from one room to the next. For a layout that asks for it, it also saves the
// board during play and resumes from it.
class MultipleRoomLevelSystem : public Object {
 public:
  MultipleRoomLevelSystem(LevelHud& hudController, CinemachineCameraController& cameraController,
                          PiecesManager& piecesManager, LevelProgressionData& savedProgress);

  // Answers the level to play: the given one, or one built from saved progress in its place.
  Level& Init(Level& level, LevelsManager& levelsManager, bool randomLevel);
  void SetDependencies(Shooter& shooter, GoalsSystem& goalsSystem, GameplaySystems& gameplaySystems);
  void DeInit() { _saveDisposable.Dispose(); }
  // For a retry, once the pieces and the board have been made again.
  void Restart();

  bool IsBoardTransitioning() const { return _isBoardTransitioning; }
  // True if it has enabled the launcher itself.
  bool OnGoalPresentationRemoved();
  // The current room's lock begins to open; and it is gone.
  void OnBoardTransitionStart();
  void OnLongLevelBoardCompleted();

 private:
  const std::vector<LevelRoom>& Rooms() const;
  bool HasData(const LevelDefinition& definition) const;
  void LoadLevelFromPlayerData(LevelsManager& levelsManager, bool randomLevel);
  void GenerateGameplayPieces();
  void SaveProgress();
  std::vector<Ref<Piece>> PlayablePiecesOnBoard() const;

  // Counted from the first room; none for a piece between rooms.
  std::optional<int> RoomOf(const Piece& piece) const;
  void HidePiecesInFollowingBoards();
  void ShowPiecesInNextBoard();
  void DoBallsScaleTransition(float time);
  void OnCameraTransitionEnd();
  void OnBoardTransitionEnd();
  Bounds GetIncreasedBoardBoundsBottomPart(int boardIndexOffset) const;
  Vec3 GetBoardDiff(int indexFirstBoard, int indexSecondBoard) const;

  // Of the rooms from the one the level began or resumed in, as the goals system asks.
  std::vector<Bounds> _roomBounds;
  int _firstRoomBounded = 0;
  LevelHud& _hudController;
  CinemachineCameraController& _cameraController;
  PiecesManager& _piecesManager;
  LevelProgressionData& _savedProgress;
  Ref<Level> _currentLevel;
  Ref<Shooter> _shooter;
  Ref<GoalsSystem> _goalsSystem;
  GameplaySystems* _gameplaySystems = nullptr;
  bool _needsToLoadFromPlayerData = false;
  bool _resumed = false;
  bool _isBoardTransitioning = false;
  std::vector<Ref<Piece>> _loadPieces;
  std::vector<Ref<Piece>> _piecesInFollowingBoards;
  Subscription _saveDisposable;
};
