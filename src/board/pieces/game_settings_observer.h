#pragma once

#include "engine/scene/component.h"

class GameSettings;
class PiecesManager;

// On the gameplay object: hands tuning values that change in mid-level to the pieces on the board.
class GameSettingsObserver : public Component {
 public:
  // Set in the template.
  void SetPiecesManager(Ref<PiecesManager> piecesManager) { _piecesManager = piecesManager; }

  void OnCreated() override;

 private:
  void OnDataChanged();
  void UpdatePhysics();
  void UpdateRotationLimits();

  Ref<PiecesManager> _piecesManager;
  Ref<GameSettings> _gameSettings;
};
