#pragma once

#include "level/systems/gameplay_system.h"

class CinemachineCameraController;

// Blows up bombs and TNT crates whose health has run out.
class ExplosiveBlockerSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  ExplosiveBlockerSystem(PiecesManager& piecesManager, CinemachineCameraController& cameraController)
      : GameplaySystemBasedOnReadyToAct(piecesManager), _cameraController(cameraController) {}

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;

  CinemachineCameraController& _cameraController;
};

// Fires cannons that have been hit.
class PieceCannonSystem : public GameplaySystemBasedOnReadyToAct {
 public:
  using GameplaySystemBasedOnReadyToAct::GameplaySystemBasedOnReadyToAct;

 private:
  void OnPieceLayerReadyToAct(Piece& piece) override;
};
