/*
 * Decides when a level is lost and clears away pieces that have left the board. The lose check
 * hands the state back unchanged while moves remain, goal animations run or pieces are busy, and
 * its timer limits the wait for pieces to come to rest. The board check runs at intervals, and
 * before it removes a piece it sends the goal messages still owed for it.
 */
#include "level/controller/level_checkers.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/goals/goals_system.h"
#include "level/stage/level.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/live/piece.h"
#include "pieces/piece_messages.h"

// Only calls count: time adds up across the frames that reach this, with gaps in between, and
// starts again after each true.
bool LoseLevelChecker::TimeChecker::UpdateAndCheck() {
  _timer += frame::Delta();
  if (_timer < _maxTime) return false;
  _timer = 0;
  return true;
}

LoseLevelChecker::LoseLevelChecker()
    : _safetyLoseTimer(static_cast<float>(GameData::Get().GetEndLevelSequenceSettings().waitToLoseTime)) {}

GameplayState LoseLevelChecker::GoingToCheckLose(GameplayState state, const LevelSnapshot& snapshot,
                                                 const GoalsSystem& goalsSystem,
                                                 PiecesManager& piecesManager) {
  if (snapshot.HasPlayerMoves() || goalsSystem.HaveGoalAnimationsRunning()) return state;

  // A piece that loops through portals, or still bobs in water, has not landed, so the timer runs for it too.
  PieceFinder& finder = piecesManager.GetPieceFinder();
  if (!finder.AreAllPiecesReadyOrFalling()) return state;

  // The timer stands first so that it runs on each call that gets here; with a limit of 5, pieces
  // that never sleep still lose the level after 5 counted seconds.
  const bool atRest = finder.AreAllPiecesReadyToCompleteLevel() && finder.AreAllPiecesSleeping();
  return _safetyLoseTimer.UpdateAndCheck() || atRest ? GameplayState::Lose : state;
}

OutOfBoardChecker::OutOfBoardChecker(const Level& level, PiecesManager& piecesManager)
    : _piecesManager(piecesManager) {
  SetLevel(level);
}

void OutOfBoardChecker::SetLevel(const Level& level) {
  const Bounds board = level.GetBoardTotalBounds();
  _min = board.Min() - Margin;
  _max = board.Max() + Margin;
}

void OutOfBoardChecker::ChekPieces() {
  if (frame::RealTime() - _lastCheckTime < checkCooldown) return;
  _lastCheckTime = frame::RealTime();

  const PieceList pieces = _piecesManager.GameplayPieces();
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (!*piece || !IsOutOfBoard(**piece)) continue;
    // Done before the destruction, as the message carries the piece and its layer.
    NotifyMissingGoals(**piece);
    _piecesManager.DestroyPiece(*piece);
  }
}

bool OutOfBoardChecker::IsOutOfBoard(const Piece& piece) const {
  const Vec3 position = piece.Position();
  return position.x < _min.x || position.x > _max.x || position.y < _min.y || position.y > _max.y;
}

void OutOfBoardChecker::NotifyMissingGoals(Piece& piece) {
  const Ref<PieceLayer> layer = piece.ActiveLayer();
  if (!layer || layer->CountAsCollectableGoal()) return;

  const GlobalGameMessages::GameplayMessages::PieceLayerRemovedMessage message{piece, layer};
  // One message goes out for each missing goal: 3 missing publish 3, and 0 none.
  const int missing = layer->ModifyToCountAsCollectableGoalAndGetMissingGoals();
  for (int i = 0; i < missing; ++i) broker::Publish(message);
}
