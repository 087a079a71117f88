#pragma once

#include <memory>

#include "engine/async/event.h"
#include "engine/scene/component.h"

class Level;
class LevelDefinition;
class ObjectManager;
class PiecesManager;
struct LevelLayout;
struct LevelRoom;

// Turns the level that the player is on into a Level with its pieces and board objects, and back.
class LevelsManager : public Component {
 public:
  // The object manager must outlive the level.
  void Init(PiecesManager& piecesManager, ObjectManager& objectManager, Action onLongLevelBoardCompleted);

  // Null if its file cannot be read.
  std::shared_ptr<LevelDefinition> GetCurrentLevelDefinition() const;
  Ref<Level> GetCurrentLevel() const { return _currentLevel; }
  // Whether the player has played all the levels there are, so that they repeat.
  static bool IsPastLevelList();

  // Makes one of the pieces that the current level's layout will take from the pools ahead, so that loading
  // it costs less; false once nothing is missing, or if the level cannot be played.
  bool MakePieceAhead();
  // Null, after an error line, if there is no level that can be played.
  Ref<Level> LoadLevelForGameplay(int levelNumber);
  // The level and its board, without pieces. It takes the place of the current one.
  Level& GenerateLevel(int levelNumber, std::shared_ptr<LevelDefinition> definition, int boardPartIndex,
                       bool randomLevel);
  // Makes the pieces and the board objects again, and the rooms of a level that has several.
  void ReloadCurrentLevel();
  void UnloadLevelForGameplay();
  // For the pieces made from now on; a room can only enlarge them.
  void ApplyBallSize(const LevelRoom& room);

 private:
  void LoadLevelFromDefinition(const LevelDefinition& definition);
  void CreateLayout(const LevelDefinition& definition);
  static const LevelRoom& FirstRoom(const LevelLayout& layout);

  void DestroyCurrentLevel();

  Ref<Level> _currentLevel;
  Ref<PiecesManager> _piecesManager;
  ObjectManager* _objectManager = nullptr;
  Action _onLongLevelBoardCompleted;
};
