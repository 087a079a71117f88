#pragma once

#include "level/systems/gameplay_system.h"

class GameplaySystems;
class ITurnBased;
class ObjectManager;

// Tells the board objects, the turn-based systems listed before it and then every piece that a turn is done.
class TurnDoneNotifierSystem : public GamePlaySystem {
 public:
  TurnDoneNotifierSystem(const GameplaySystems& systems, PiecesManager& piecesManager,
                         const ObjectManager& objectManager);

  void OnTurnDone() override;

 private:
  std::vector<Ref<ITurnBased>> _objectMembers;
  std::vector<Ref<ITurnBased>> _gameplaySystems;
};
