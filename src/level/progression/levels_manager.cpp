/*
 * Builds the level that the player is on and tears it down again. Loading picks the definition,
 * checks it for flaws, sets the ball size, creates the Level and then fills it with pieces and
 * board objects. Reloading keeps the Level and fills it anew. Both end in CreateLayout, and both
 * use the piece and object managers given to Init, which must come first.
 */
#include "level/progression/levels_manager.h"

#include "board/pieces/gameplay_piece_creator.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "engine/engine.h"
#include "level/file/level_definition.h"
#include "level/file/level_limits.h"
#include "level/level_messages.h"
#include "level/progression/bonus_levels.h"
#include "level/progression/levels_progression_data.h"
#include "level/progression/progression_override_system.h"
#include "level/stage/level.h"
#include "level/stage/level_board.h"
#include "level/stage/object_manager.h"

using Orvalis::ServiceLocator;

namespace {

// Why a level that could be read cannot be played all the same; empty if it can.
std::string FindFlaw(const LevelDefinition& definition) {
  // The order matters: the layout may be read only once there is level data, and callers rely on
  // an empty answer to read rooms without testing again.
  if (!definition.HasLevelData()) return "it has no _levelData";
  const std::vector<LevelRoom>& rooms = definition.GetLevelData()._levelLayout._levelRooms;
  if (rooms.empty()) return "it has no room";
  for (const LevelRoom& room : rooms) {
    // A lone room may use either board, but several rooms all need the long one. Two rooms of
    // which one names LevelBoardPart are refused.
    const bool fits = room._levelBoardRef == LongLevelBoardPart::kTemplate ||
                      (room._levelBoardRef == LevelBoardPart::kTemplate && rooms.size() == 1);
    if (!fits) return fmt::format("\"{}\" is not a board for its rooms", room._levelBoardRef);
  }
  const std::vector<std::string> excess = level_limits::FindExcess(definition.GetLevelData());
  return excess.empty() ? std::string() : excess.front();
}

}  // namespace

void LevelsManager::Init(PiecesManager& piecesManager, ObjectManager& objectManager,
                         Action onLongLevelBoardCompleted) {
  _piecesManager = piecesManager;
  _objectManager = &objectManager;
  _onLongLevelBoardCompleted = std::move(onLongLevelBoardCompleted);
}

std::shared_ptr<LevelDefinition> LevelsManager::GetCurrentLevelDefinition() const {
  // A bonus level takes precedence over the player's own; its null is passed on, not replaced by
  // the ordinary level.
  if (IsBonusLevelOn()) return CurrentBonusLevel();
  return PlayerData::Current().GetPlayerProgressionData().PlayLevelInfo().definition;
}

bool LevelsManager::IsPastLevelList() {
  const LevelsProgressionData* list = ServiceLocator::GetService<GameSettings>()->GetLevelsProgressionData();
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  // The player's last listed level does not count as past: with 100 levels, 100 gives false and
  // 101 gives true. Without a list the answer is false.
  return list && list->GetAmountOfLevelsInProgression() < level;
}

bool LevelsManager::MakePieceAhead() {
  const std::shared_ptr<LevelDefinition> definition = GetCurrentLevelDefinition();
  // The same check as for loading, so no piece is made for a level that would be refused.
  if (!definition || !FindFlaw(*definition).empty()) return false;
  return _piecesManager->GetGameplayPieceCreator().MakeOneAhead(
      definition->GetLevelData()._levelLayout._pieces);
}

Ref<Level> LevelsManager::LoadLevelForGameplay(int levelNumber) {
  const std::shared_ptr<LevelDefinition> definition = GetCurrentLevelDefinition();
  const std::string flaw = definition ? FindFlaw(*definition) : "its file cannot be read";
  if (!flaw.empty()) {
    logging::Error("Level {} cannot be played: {}", levelNumber, flaw);
    return nullptr;
  }

  // The size applies to pieces made later, so it must be set before CreateLayout makes them.
  ApplyBallSize(FirstRoom(definition->GetLevelData()._levelLayout));
  GenerateLevel(levelNumber, definition, 0, IsPastLevelList());
  CreateLayout(*definition);
  return _currentLevel;
}

Level& LevelsManager::GenerateLevel(int levelNumber, std::shared_ptr<LevelDefinition> definition,
                                    int boardPartIndex, bool randomLevel) {
  // The old level is unloaded before its successor exists, so two levels are never current
  // together.
  DestroyCurrentLevel();
  _currentLevel = Instantiate<Level>(Level::kTemplate, GetNode());
  // The tweaks change the definition in place and must do so before Init receives it; the pointer
  // is moved away in the next statement.
  ServiceLocator::GetService<ProgressionOverrideSystem>()->CheckOverrides(*definition);
  _currentLevel->Init(levelNumber, std::move(definition), *_piecesManager, _onLongLevelBoardCompleted,
                      boardPartIndex, randomLevel);
  // Listeners get the level with its board but without pieces: LoadLevelForGameplay creates the
  // layout only after this returns.
  broker::Publish(GlobalGameMessages::GameplayMessages::LevelLoadedMessage{_currentLevel});
  return *_currentLevel;
}

// Needs a current level. Its definition already carries the overrides from GenerateLevel, so they
// are not applied again.
void LevelsManager::ReloadCurrentLevel() { LoadLevelFromDefinition(_currentLevel->GetLevelDefinition()); }

void LevelsManager::LoadLevelFromDefinition(const LevelDefinition& definition) {
  // The old pieces and objects go first, or the new layout would be laid over them.
  _piecesManager->ResetGameplayLayout();
  _objectManager->ClearAllPieces();

  const std::vector<LevelRoom>& rooms = definition.GetLevelData()._levelLayout._levelRooms;
  // A reload takes the size of the top room, whereas the first load may take that of a saved one.
  ApplyBallSize(rooms.front());
  // A single room keeps its board; only the board of several rooms is rebuilt, and before the
  // pieces are created for it.
  if (rooms.size() > 1) _currentLevel->GetLevelBoard().Rebuild(rooms, *_piecesManager);
  CreateLayout(definition);
}

// The pieces come first, because board objects look for their members.
void LevelsManager::CreateLayout(const LevelDefinition& definition) {
  const LevelLayout& layout = definition.GetLevelData()._levelLayout;
  _piecesManager->CreateGameplayLayout(layout._pieces);
  // Runs between the two creations: it needs the pieces in place, and the objects then find them
  // where they were lifted to.
  _currentLevel->GetLevelBoard().LiftPiecesOntoLocks(*_piecesManager);
  _objectManager->Create(layout._templates, _piecesManager->GetNode(), *_piecesManager);
}

// The saved room of a layout that resumes from it, else the top one.
const LevelRoom& LevelsManager::FirstRoom(const LevelLayout& layout) {
  const int saved = PlayerData::Current().GetLevelProgressionData().BoardIndex();
  // The saved index counts only within the layout. With three rooms, a saved 2 picks the last,
  // while 3 or -1 falls back to room 0.
  const bool resumes =
      layout.NeedsToLoadFromPlayerData && saved >= 0 && saved < std::ssize(layout._levelRooms);
  // The layout must have a room, since at() throws on an empty list; FindFlaw has ruled that out.
  return layout._levelRooms.at(resumes ? size_t(saved) : 0);
}

void LevelsManager::ApplyBallSize(const LevelRoom& room) {
  // A factor of 0.8 becomes 1, while 1.5 stays.
  _piecesManager->SetScaleFactor(std::max(room._ballSizeFactor, 1.f));
}

void LevelsManager::UnloadLevelForGameplay() {
  DestroyCurrentLevel();
  _objectManager->ClearAllPieces();
}

void LevelsManager::DestroyCurrentLevel() {
  // The member is cleared before Unload runs, so whatever asks for the current level during the
  // unloading gets null. A second call does nothing.
  if (_currentLevel) std::exchange(_currentLevel, nullptr)->Unload();
}
