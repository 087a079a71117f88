/*
 * Moves the launcher, camera, balls and HUD on to the next room, and restores a saved board where
 * the layout asks for it. Init must come first, since SetDependencies reads the level and the
 * resumed flag that it sets. A change of room runs as a chain: OnBoardTransitionStart saves,
 * OnLongLevelBoardCompleted shows the next pieces and sends the camera off, the camera's callback
 * has the level finish its part, and OnBoardTransitionEnd sets the launcher up again.
 * _isBoardTransitioning holds saves back meanwhile. Indexes into Rooms() count from the first
 * room, but offsets given to the board count from the current one.
 */
#include "level/stage/multiple_room_level_system.h"

#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/level_progression_data.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/level_hud.h"
#include "level/file/level_definition.h"
#include "level/level_tracker.h"
#include "level/progression/levels_manager.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/stage/level.h"
#include "level/systems/gameplay_systems.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_definition.h"

using Orvalis::ServiceLocator;

namespace {

constexpr double kSaveInterval = 2;
constexpr float kBallsScaleTime = 1;
// A piece this near a room still belongs to it.
constexpr Vec3 kRoomMargin{5, 0.75f, 5};

bool HasActiveLayer(const Piece& piece, PieceLayerTypes type) {
  return piece.HasActiveLayer() && piece.ActiveLayer()->LayerType() == type;
}

// The pieces as the snapshot keeps them.
std::vector<BoardPieceData> SavedBalls(const std::vector<Ref<Piece>>& pieces) {
  std::vector<BoardPieceData> balls;
  for (const Ref<Piece>& piece : pieces) {
    // An empty Ref is skipped. Id, value and position are all that is kept, so nothing else about
    // a piece outlives a save.
    if (piece) balls.push_back({piece->Id(), piece->Value().PieceValueInScale(), piece->Position()});
  }
  return balls;
}

// The saved pieces as plain balls.
std::vector<PieceDefinition> BallDefinitions(const std::vector<BoardPieceData>& balls) {
  std::vector<PieceDefinition> definitions;
  for (const BoardPieceData& saved : balls) {
    definitions.emplace_back(saved.Id, PieceDefinition::Ball(PieceValue(saved.PieceValue, 1)));
    definitions.back().SetPosition(saved.Position);
  }
  return definitions;
}

}  // namespace

MultipleRoomLevelSystem::MultipleRoomLevelSystem(LevelHud& hudController,
                                                 CinemachineCameraController& cameraController,
                                                 PiecesManager& piecesManager,
                                                 LevelProgressionData& savedProgress)
    : _hudController(hudController),
      _cameraController(cameraController),
      _piecesManager(piecesManager),
      _savedProgress(savedProgress) {}

Level& MultipleRoomLevelSystem::Init(Level& level, LevelsManager& levelsManager, bool randomLevel) {
  // Set before HasData and HidePiecesInFollowingBoards, which both reach the rooms through it.
  _currentLevel = level;
  _isBoardTransitioning = false;
  _needsToLoadFromPlayerData =
      level.GetLevelDefinition().GetLevelData()._levelLayout.NeedsToLoadFromPlayerData;
  // A layout that loads from player data but has no matching save starts as laid out, and is still
  // saved as it is played.
  _resumed = _needsToLoadFromPlayerData && HasData(level.GetLevelDefinition());

  if (_needsToLoadFromPlayerData) {
    _saveDisposable = timers::Every(kSaveInterval, [this] { SaveProgress(); });
  } else {
    HidePiecesInFollowingBoards();
  }
  if (_resumed) LoadLevelFromPlayerData(levelsManager, randomLevel);
  return *_currentLevel;
}

void MultipleRoomLevelSystem::Restart() {
  _isBoardTransitioning = false;
  _resumed = false;
  if (!_needsToLoadFromPlayerData) HidePiecesInFollowingBoards();
}

void MultipleRoomLevelSystem::SetDependencies(Shooter& shooter, GoalsSystem& goalsSystem,
                                              GameplaySystems& gameplaySystems) {
  _shooter = shooter;
  _goalsSystem = goalsSystem;
  _gameplaySystems = &gameplaySystems;

  if (_resumed) {
    // A tier of zero or less leaves the launcher's own piece in place.
    if (const int tier = _savedProgress.TierPieceInShooter(); tier > 0) shooter.ChangePieceInShooter(tier);
    if (const int tier = _savedProgress.TierPieceInQueue(); tier > 0) shooter.ChangePieceInQueue(tier);
  }

  if (Rooms().front().SinglePlainPieceGoal()) return;
  std::vector<LevelGoalsData> roomGoals;
  // The last room's goals are not added. With three rooms, a level begun in room 0 adds the goals
  // of rooms 0 and 1; one resumed in room 1 adds those of room 1 alone.
  for (size_t index = _currentLevel->CurrentBoardPartIndex(); index + 1 < Rooms().size(); ++index) {
    roomGoals.push_back(Rooms()[index]._goalsData.Clone());
  }
  goalsSystem.AddToGoalsData(roomGoals);
  // The rooms stand still, and a board taken down still tells of its pieces. A resumed level has no
  // rooms above the one it resumes in.
  _firstRoomBounded = _currentLevel->CurrentBoardPartIndex();
  _roomBounds.clear();
  for (int room = _firstRoomBounded; room < std::ssize(Rooms()); ++room) {
    // The board wants an offset from the current room. Resumed in room 2 of four, rooms 2 and 3
    // are asked for as offsets 0 and 1.
    _roomBounds.push_back(GetIncreasedBoardBoundsBottomPart(room - _firstRoomBounded));
  }
  goalsSystem.SetRooms(int(Rooms().size()), [this](const Piece& piece) { return RoomOf(piece); });
}

std::optional<int> MultipleRoomLevelSystem::RoomOf(const Piece& piece) const {
  // Where the enlarged bounds of two rooms overlap, the earlier room wins.
  const auto room = std::ranges::find_if(
      _roomBounds, [&piece](const Bounds& bounds) { return bounds.Contains(piece.Position()); });
  if (room == _roomBounds.end()) return std::nullopt;
  // Turns a place in _roomBounds back into a room index: with the first bounded room 2, place 1 is
  // room 3.
  return _firstRoomBounded + int(room - _roomBounds.begin());
}

const std::vector<LevelRoom>& MultipleRoomLevelSystem::Rooms() const {
  return _currentLevel->GetLevelDefinition().GetLevelData()._levelLayout._levelRooms;
}

bool MultipleRoomLevelSystem::HasData(const LevelDefinition& definition) const {
  const int room = _savedProgress.BoardIndex();
  // The range check matters because LoadLevelFromPlayerData uses the saved index on Rooms()
  // unchecked.
  return _savedProgress.LevelId() == definition.Name() && room >= 0 && room < std::ssize(Rooms());
}

void MultipleRoomLevelSystem::LoadLevelFromPlayerData(LevelsManager& levelsManager, bool randomLevel) {
  const int room = _savedProgress.BoardIndex();
  // Cleared first, so that the locks of the new board survive.
  _piecesManager.ResetGameplayLayout();
  levelsManager.ApplyBallSize(Rooms()[room]);
  _currentLevel = levelsManager.GenerateLevel(_currentLevel->LevelNumber(),
                                              levelsManager.GetCurrentLevelDefinition(), room, randomLevel);
  ServiceLocator::GetService<GameScoreSystem>()->OnScoreAdded(_savedProgress.Score());

  // Read after GenerateLevel, because the offset and the launcher both come from the new level.
  // Launcher and camera move by the same amount, so they keep their places relative to each other.
  const Vec3 offset = _currentLevel->GetLevelBoardPartLocalPosition(0);
  for (Node* node : {&_currentLevel->GetShooter().GetNode(), &_cameraController.GetNode()}) {
    node->SetPosition(node->Position() + offset);
  }
  GenerateGameplayPieces();
}

void MultipleRoomLevelSystem::GenerateGameplayPieces() {
  _piecesManager.CreateGameplayLayout(BallDefinitions(_savedProgress.BoardPiecesData()));
  _loadPieces = PlayablePiecesOnBoard();
  // The search also finds the locks that the new board has just made. They stay out of the loading
  // state, which is for the restored balls.
  std::erase_if(_loadPieces,
                [](const Ref<Piece>& piece) { return HasActiveLayer(*piece, PieceLayerTypes::Lock); });
  for (const Ref<Piece>& piece : _loadPieces) piece->EnterLoadingState();
}

bool MultipleRoomLevelSystem::OnGoalPresentationRemoved() {
  // The exchange empties the list first, so a second call finds no pieces to release.
  for (const Ref<Piece>& piece : std::exchange(_loadPieces, {})) {
    if (piece) piece->ExitLoadingState();
  }
  // Without a resumed level and a saved launcher piece, enabling the launcher is left to the
  // caller.
  if (!_resumed || _savedProgress.TierPieceInShooter() <= 0) return false;
  _shooter->EnableShooter();
  return true;
}

void MultipleRoomLevelSystem::SaveProgress() {
  // The timer goes on ticking during a change of room; its saves are dropped here until the next
  // room is ready.
  if (!_needsToLoadFromPlayerData || _isBoardTransitioning || !_currentLevel) return;

  // Whatever is saved comes back as a ball, and the board makes its own locks.
  std::vector<Ref<Piece>> pieces = PlayablePiecesOnBoard();
  std::erase_if(pieces,
                [](const Ref<Piece>& piece) { return HasActiveLayer(*piece, PieceLayerTypes::Lock); });
  _savedProgress.SetDataAndSave(_currentLevel->GetLevelDefinition().Name(), SavedBalls(pieces),
                                _shooter->GetTierOfPieceInShooter(0), _shooter->GetTierOfPieceInShooter(1),
                                _currentLevel->CurrentBoardPartIndex(),
                                ServiceLocator::GetService<GameScoreSystem>()->CurrentScore().Value());
}

std::vector<Ref<Piece>> MultipleRoomLevelSystem::PlayablePiecesOnBoard() const {
  return _piecesManager.GetPieceFinder().GetPiecesByCondition([](const Piece& piece) {
    // Pieces in the launcher are left out; SaveProgress stores those separately, by tier.
    return piece.GetPieceLogic().IsPlayable() && !piece.GetPieceLogic().IsInShooter();
  });
}

void MultipleRoomLevelSystem::HidePiecesInFollowingBoards() {
  _piecesInFollowingBoards.clear();
  if (Rooms().size() < 2) return;

  const Bounds room = GetIncreasedBoardBoundsBottomPart(0);
  for (const Ref<Piece>& piece : PlayablePiecesOnBoard()) {
    // What lies outside the current room goes dark, and is remembered so that
    // ShowPiecesInNextBoard can bring it back.
    if (room.Contains(piece->Position())) continue;
    _piecesInFollowingBoards.push_back(piece);
    piece->GetNode().SetActive(false);
  }
}

void MultipleRoomLevelSystem::ShowPiecesInNextBoard() {
  // Offset 1 is the next room only while the room being left is still the current one.
  const Bounds nextRoom = GetIncreasedBoardBoundsBottomPart(1);
  // The predicate does the work as it filters: empty Refs are dropped, pieces of the next room are
  // switched on and dropped, and those of later rooms stay hidden in the list for another change
  // of room.
  std::erase_if(_piecesInFollowingBoards, [&](const Ref<Piece>& piece) {
    if (!piece) return true;
    if (!nextRoom.Contains(piece->Position())) return false;
    piece->GetNode().SetActive(true);
    return true;
  });
}

void MultipleRoomLevelSystem::OnBoardTransitionStart() {
  // Must come before the flag is set, or SaveProgress would return at once. A resume therefore
  // starts in the room being left.
  SaveProgress();
  _isBoardTransitioning = true;
}

void MultipleRoomLevelSystem::OnLongLevelBoardCompleted() {
  // Set here too, so that saves stop even if OnBoardTransitionStart was not called before.
  _isBoardTransitioning = true;
  _gameplaySystems->OnBoardTransitionStart();
  ShowPiecesInNextBoard();
  DoBallsScaleTransition(kBallsScaleTime);
  _hudController.RealHideHud(true);
  _cameraController.DoBoardTransition(GetBoardDiff(0, 1), [this] { OnCameraTransitionEnd(); });
}

void MultipleRoomLevelSystem::DoBallsScaleTransition(float time) {
  const int room = _currentLevel->CurrentBoardPartIndex();
  const float previous = Rooms().at(room)._ballSizeFactor;
  // There must be a room after the current one, since at() throws past the end.
  const float next = Rooms().at(room + 1)._ballSizeFactor;
  _piecesManager.SetScaleFactor(next);
  for (const Ref<Piece>& piece : PlayablePiecesOnBoard()) {
    // Pieces whose active layer is Merge change size over the given time, for example from factor
    // 1 to 0.8; the others are left as they are.
    if (HasActiveLayer(*piece, PieceLayerTypes::Merge)) piece->DoBallsScaleTransition(time, previous, next);
  }
}

void MultipleRoomLevelSystem::OnCameraTransitionEnd() {
  _currentLevel->OnCameraTransitionOver([this] { OnBoardTransitionEnd(); });
}

void MultipleRoomLevelSystem::OnBoardTransitionEnd() {
  // By now the current room is the one entered, so the step runs from offset -1 to offset 0. With
  // rooms at heights 0 and -12 the launcher goes down by 12. The position is worked out before
  // DeInit takes the launcher down.
  const Vec3 position = _shooter->GetNode().Position() + GetBoardDiff(-1, 0);
  _shooter->DeInit();
  _shooter->Init(_piecesManager, position);
  _shooter->EnableAfterPresentation();

  // The same test as in SetDependencies, which adds goals by room only when it fails.
  if (!Rooms().front().SinglePlainPieceGoal()) _goalsSystem->OnRoomCompleted();
  _hudController.ResetGoalsUi();
  _hudController.RealShowHud(true);
  // From here on the timer's saves go through again, with the launcher already in its new place.
  _isBoardTransitioning = false;
  // The current index has moved on, so the room just completed is one less.
  LevelTracking()->TrackHCRoomCompleted(_currentLevel->CurrentBoardPartIndex() - 1);
  _gameplaySystems->OnBoardTransitionEnd();
}

Bounds MultipleRoomLevelSystem::GetIncreasedBoardBoundsBottomPart(int boardIndexOffset) const {
  Bounds bounds = _currentLevel->GetBoardBoundsBottomPart(boardIndexOffset);
  // Extents are measured from the centre, so the margin counts on both sides: a room with a
  // vertical extent of 4 reaches 4.75 above and below its centre.
  bounds.extents += kRoomMargin;
  return bounds;
}

Vec3 MultipleRoomLevelSystem::GetBoardDiff(int indexFirstBoard, int indexSecondBoard) const {
  return _currentLevel->GetLevelBoardPartLocalPosition(indexSecondBoard) -
         _currentLevel->GetLevelBoardPartLocalPosition(indexFirstBoard);
}
