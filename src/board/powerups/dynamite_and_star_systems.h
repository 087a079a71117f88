#pragma once

#include "level/systems/gameplay_system.h"

class CinemachineCameraController;

// Sets off dynamite that is ready to act.
class PieceDynamiteSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  PieceDynamiteSystem(PiecesManager& piecesManager, CinemachineCameraController& cameraController)
      : GameplaySystemBasedOnReadyToAct(piecesManager), _cameraController(cameraController) {}

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  CinemachineCameraController& _cameraController;
};

// Lets a star that is ready to act shine on its neighbours.
class PieceStarSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  using GameplaySystemBasedOnReadyToAct::GameplaySystemBasedOnReadyToAct;

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;
};
