#pragma once

#include "level/systems/gameplay_system.h"

class ObjectManager;
class Water;

// Raises all of the level's water when a bottle breaks, and lowers it when a sponge soaks.
class PieceThatAffectsWaterSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  PieceThatAffectsWaterSystem(PiecesManager& piecesManager, const ObjectManager& objectManager);

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  std::vector<Ref<Water>> _waterMembers;
};
