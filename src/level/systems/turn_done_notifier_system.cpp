/*
 * Passes the end of a turn on to listeners gathered once, at construction, and to the pieces
 * present at that moment. Objects hear first, then systems, then pieces.
 */
#include "level/systems/turn_done_notifier_system.h"

#include "board/pieces/pieces_manager.h"
#include "level/stage/object_manager.h"
#include "level/systems/gameplay_systems.h"
#include "pieces/live/piece.h"

namespace {

void Notify(const std::vector<Ref<ITurnBased>>& listeners) {
  for (const Ref<ITurnBased>& listener : listeners) {
    // The lists are not renewed, so a listener may be gone by now.
    if (listener) listener->OnTurnDone();
  }
}

}  // namespace

TurnDoneNotifierSystem::TurnDoneNotifierSystem(const GameplaySystems& systems, PiecesManager& piecesManager,
                                               const ObjectManager& objectManager)
    : GamePlaySystem(piecesManager),
      _objectMembers(objectManager.GetAllObjectsWithComponent<ITurnBased>()),
      _gameplaySystems(systems.GetAllObjectsWithComponent<ITurnBased>()) {}

void TurnDoneNotifierSystem::OnTurnDone() {
  Notify(_objectMembers);
  Notify(_gameplaySystems);
  // The loop walks a list of its own, because a trigger may add or remove pieces.
  for (const Ref<Piece>& piece : PieceList(_piecesManager.GameplayPieces())) {
    if (piece) piece->ReceiveTrigger(TriggerTypes::TurnBased);
  }
}
