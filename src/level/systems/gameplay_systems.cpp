/*
 * Drives the systems of an attempt and the actions they have started. GameplaySystems passes each
 * call to its systems in order, and each system updates its own actions before itself. Destroying
 * follows the same path, after which the list of systems is empty.
 */
#include "level/systems/gameplay_systems.h"

#include "board/actions/piece_system_action.h"
#include "board/pieces/pieces_manager.h"
#include "engine/engine.h"
#include "level/level_messages.h"
#include "pieces/live/piece.h"

using GlobalGameMessages::GameplayMessages::MultiLevelRoomTransitionMessage;

void GamePlaySystem::Update() {
  UpdateActions();
  OnUpdate();
}

void GamePlaySystem::Destroy() {
  DestroyActions();
  OnDestroy();
}

// An action may start others, which wait for the next frame, or have its system destroy them all.
void GamePlaySystem::UpdateActions() {
  // With three actions the index runs 2, 1, 0, so one appended at 3 meanwhile is not reached.
  for (size_t index = _actions.size(); index-- > 0;) {
    // If an action emptied the list, the remaining indexes lie past its end.
    if (index >= _actions.size()) continue;
    // This copy keeps the action alive should its own Update remove it from the list.
    const std::shared_ptr<PieceSystemAction> action = _actions[index];
    action->Update();
    if (action->Finished()) std::erase(_actions, action);
  }
}

void GamePlaySystem::DestroyActions() {
  while (!_actions.empty()) {
    // Taken off the list first, so a nested DestroyActions cannot reach it again.
    const std::shared_ptr<PieceSystemAction> action = std::move(_actions.back());
    _actions.pop_back();
    action->Destroy();
  }
}

GameplaySystemBasedOnReadyToAct::GameplaySystemBasedOnReadyToAct(PiecesManager& piecesManager)
    : GamePlaySystem(piecesManager),
      _readyToAct(piecesManager.OnPieceReadyToAct.Subscribe([this](Ref<Piece> piece) {
        if (piece) OnPieceLayerReadyToAct(*piece);
      })) {}

void GameplaySystems::Init() { ForEach(&GamePlaySystem::Init); }
void GameplaySystems::Update() { ForEach(&GamePlaySystem::Update); }
void GameplaySystems::FixedUpdate() { ForEach(&GamePlaySystem::FixedUpdate); }
void GameplaySystems::OnLevelWon() { ForEach(&GamePlaySystem::OnLevelWon); }
void GameplaySystems::OnTurnDone() { ForEach(&GamePlaySystem::OnTurnDone); }

void GameplaySystems::OnBoardTransitionStart() {
  ForEach(&GamePlaySystem::OnBoardTranstionStart);
  broker::Publish(MultiLevelRoomTransitionMessage{.isStarting = true});
}

void GameplaySystems::OnBoardTransitionEnd() {
  ForEach(&GamePlaySystem::OnBoardTranstionEnd);
  broker::Publish(MultiLevelRoomTransitionMessage{.isStarting = false});
}

void GameplaySystems::Destroy() {
  ForEach(&GamePlaySystem::Destroy);
  _gameplaySystems.clear();
}

void GameplaySystems::ForEach(void (GamePlaySystem::*step)()) {
  // The index and the fresh size keep the loop valid if a step adds a system, which is then
  // reached too.
  for (size_t index = 0; index < _gameplaySystems.size(); ++index) std::invoke(step, _gameplaySystems[index]);
}
