#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_layer_def.h"

class LevelsBasedGameplay;
class PushButton;
class ShortCuts;

// Drops a chosen power-up where the player next touches the board. The level waits meanwhile.
class PiecesCheatPanel : public Component {
 public:
  void Init(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts);
  template <class L>
  void OnButtonPressed() {
    Prepare(std::make_shared<L>());
  }
  void AddPieceToBoard(Vec2 screenPosition);

  void OnStarted() override;
  void OnFrame() override;

  // Set by the template.
  Ref<PushButton> _starPUButton, _dynamitePUButton, _fireworkPUButton, _superstarPUButton, _goldenPUButton;

 private:
  void Prepare(std::shared_ptr<PieceLayerDef> layer);

  std::shared_ptr<PieceLayerDef> _pieceLayerToAdd;
  Ref<LevelsBasedGameplay> _gameplay;
  ShortCuts* _shortCuts = nullptr;
  bool _ignoreNextInput = false;
};

// Swaps the launcher's piece for one of a chosen tier.
class BallInSpawnerCheatPanel : public Component {
 public:
  static constexpr int kTiers = 11;

  void Init(ShortCuts& shortCuts) { _shortCuts = &shortCuts; }
  void OnButtonPressed(int tier);

  // Button k asks for tier k + 1; those past the eleventh do nothing.
  void OnStarted() override;

  // Set by the template.
  std::vector<Ref<PushButton>> _ballButtons;

 private:
  ShortCuts* _shortCuts = nullptr;
};

// The level's cheat controls: a toggle that shows or hides the two panels.
class GameplayCheatPanel : public Component {
 public:
  // Adds them over the level.
  static void AddTo(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts);

  void OnStarted() override;

  // Set by the template.
  Ref<LevelsBasedGameplay> _gameplay;
  ShortCuts* _shortCuts = nullptr;
  Ref<PushButton> _toggleButton;
  Ref<PiecesCheatPanel> _piecesCheatPanel;
  Ref<BallInSpawnerCheatPanel> _ballInSpawnerCheatPanel;

 private:
  void Toggle();
};
