#pragma once

#include <memory>
#include <vector>

#include "engine/base/object.h"

class Piece;
class PieceSystemAction;
class PiecesManager;

// Gives one kind of piece or board object its behaviour. The systems are made anew for each attempt, from the
// list in level_systems.cpp.
class GamePlaySystem : public Object {
 public:
  explicit GamePlaySystem(PiecesManager& piecesManager) : _piecesManager(piecesManager) {}

  // Once all of the level's systems exist.
  virtual void Init() {}
  virtual void OnLevelWon() {}
  // At the shot, before the piece has landed.
  virtual void OnTurnDone() {}
  // The move from one room to the next.
  virtual void OnBoardTranstionStart() {}
  virtual void OnBoardTranstionEnd() {}

  void Update();
  void FixedUpdate() { OnFixedUpdate(); }
  void Destroy();

 protected:
  // Every frame, after the actions.
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  // After the actions have been destroyed.
  virtual void OnDestroy() {}

  // Newest first; those that have finished are dropped.
  void UpdateActions();
  void DestroyActions();

  PiecesManager& _piecesManager;
  // A system appends each action that it starts.
  std::vector<std::shared_ptr<PieceSystemAction>> _actions;
};

// A system that waits for the top layer of a piece to become ready to act.
class GameplaySystemBasedOnReadyToAct : public GamePlaySystem {
 public:
  explicit GameplaySystemBasedOnReadyToAct(PiecesManager& piecesManager);

 protected:
  // Hears of every piece, whatever its layer.
  virtual void OnPieceLayerReadyToAct(Piece& piece) = 0;
  // An override calls this.
  void OnDestroy() override { _readyToAct.Dispose(); }

 private:
  Subscription _readyToAct;
};
