/*
 * Assembles the scene of one level from a board, a launcher, two locators and a shade, and passes
 * most questions about rooms on to the board. Build must come first, because Init uses the parts
 * it makes. Init then hands the level data to the snapshot and has the board lay out its rooms.
 */
#include "level/stage/level.h"

#include "board/launcher/shooter.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/stage/board_effects.h"
#include "level/stage/board_measures.h"
#include "level/stage/level_board.h"

void Level::Build(Node& root) {
  Node& board = root.AddChild("Board");
  _levelBoard = board.Add<LevelBoard>();
  _levelBoard->Build(board);

  _shooter =
      Instantiate(Shooter::kTemplate, {0, board_measures::kShooterHeight, 0}, {}, root)->Get<Shooter>();
  _topLocator = root.AddChild("TopLocator").SetLocalPosition({0, board_measures::kHeight, 0});
  _bottomLocator = root.AddChild("BottomLocator");

  Node& overlay = root.AddChild("BackgroundOverlay");
  _backgroundOverlay = overlay.Add<LevelBackgroundOverlay>();
  _backgroundOverlay->Build(overlay);
}

void Level::Init(int levelNumber, std::shared_ptr<LevelDefinition> definition, PiecesManager& piecesManager,
                 Action onLongLevelBoardCompleted, int storedBoardPartIndex, bool randomLevel) {
  _levelNumber = levelNumber;
  _levelDefinition = std::move(definition);

  const LevelData& data = _levelDefinition->GetLevelData();
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  snapshot.SetNewLevelData(data, _levelDefinition->Name(), randomLevel);
  _levelBoard->Init(data._levelLayout._levelRooms, piecesManager, std::move(onLongLevelBoardCompleted),
                    storedBoardPartIndex);
  snapshot.SetGoals(data._levelGoalsData.Goals());
  _backgroundOverlay->SetPieces(piecesManager);
  // This is a world position taken once, so later moves of the launcher do not change what
  // ShooterOffset returns.
  _shooterOffset = _shooter->GetNode().Position();
}

void Level::Unload() {
  // DestroyBoard deactivates the rooms before destroying them, so they are out of play without
  // waiting for the level's own node to go.
  _levelBoard->DestroyBoard();
  LevelSnapshot::Get().ClearGoals();
  GetNode().Destroy();
}

int Level::CurrentBoardPartIndex() const { return _levelBoard->CurrentBoardPartIndex(); }

// The locators stay at the first room's ends, and the current room's position shifts them. With
// the level at the origin and a second room at y -16, the top is 11.3 - 16 = -4.7 and the bottom
// is -16.
Vec3 Level::GetLevelTopPos() const { return _topLocator->Position() + GetLevelBoardPartLocalPosition(0); }

Vec3 Level::GetLevelBottomPos() const {
  return _bottomLocator->Position() + GetLevelBoardPartLocalPosition(0);
}

Bounds Level::GetBoardTotalBounds() const {
  Bounds bounds = _shooter->GetBounds();
  bounds.Encapsulate(_levelBoard->GetBoardTotalBounds());
  return bounds;
}

Bounds Level::GetBoardCurrentBounds(int offset) const { return _levelBoard->GetBoardCurrentBounds(offset); }

Bounds Level::GetBoardBoundsBottomPart(int offset) const { return _levelBoard->GetBoundsBottomPart(offset); }

Vec3 Level::GetLevelBoardPartLocalPosition(int offset) const {
  return _levelBoard->GetLevelBoardPartLocalPosition(offset);
}

void Level::OnCameraTransitionOver(Action callback) {
  _levelBoard->OnCameraTransitionOver(std::move(callback));
}

void Level::ShowLevelBackgroundOverlay(float depth) {
  // This must precede Show, which replaces only the local z: the other way round, the room's
  // centre would overwrite the requested depth.
  _backgroundOverlay->GetNode().SetPosition(_levelBoard->CurrentLevelBoardPart().Center());
  _backgroundOverlay->Show(depth);
}

void Level::HideLevelBackgroundOverlay() { _backgroundOverlay->Hide(); }
