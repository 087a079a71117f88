#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_layer_def.h"

class LevelsBasedGameplay;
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

  void OnFrame() override;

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
  void Init(ShortCuts& shortCuts) { _shortCuts = &shortCuts; }
  void OnButtonPressed(int tier);

 private:
  ShortCuts* _shortCuts = nullptr;
};

// The level's cheat controls: a toggle that shows or hides the two panels.
class GameplayCheatPanel : public Component {
 public:
  // Adds them over the level.
  static void AddTo(LevelsBasedGameplay& gameplay, ShortCuts& shortCuts);
};
