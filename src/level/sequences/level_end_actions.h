#pragma once

#include "level/fs_type.h"
#include "level/sequences/sequence_action.h"

class LevelsBasedGameplay;

// A step that works on the level being played.
class GameplayAction : public _Game::Src::Flow::SequenceAction,
                       public IGameFlowInjectable<LevelsBasedGameplay> {
 public:
  using SequenceAction::SequenceAction;
  void Inject(Ref<LevelsBasedGameplay> gameplay) override { _gameplay = gameplay; }

 protected:
  Ref<LevelsBasedGameplay> _gameplay;
};

// Hides the launcher and switches the HUD's buttons off.
class DisableGameplayInputAction : public GameplayAction {
 public:
  using GameplayAction::GameplayAction;
  Task<> Execute() override;
};

// Lasts as long as the celebration's clip.
class OpenCelebrationScreenAction : public _Game::Src::Flow::SequenceAction {
 public:
  Task<> Execute() override;
};

// Gives a full-screen ad its turn.
class TryShowFSAction : public _Game::Src::Flow::SequenceAction {
 public:
  explicit TryShowFSAction(FSType type) : fsType(type) {}
  Task<> Execute() override;

 private:
  FSType fsType;
};

// Lasts until the player wants to go on.
class OpenWinScreenAction : public GameplayAction {
 public:
  Task<> Execute() override;
};

// Lasts until the won screen is gone.
class HideWinScreenAction : public _Game::Src::Flow::SequenceAction {
 public:
  Task<> Execute() override;
};

// Lets the grey of a lost level show in full.
class ResetLooseEffectFactor : public _Game::Src::Flow::SequenceAction {
 public:
  using SequenceAction::SequenceAction;
  Task<> Execute() override;
};

// Turns the pieces grey.
class ShowLevelLooseEffectAction : public GameplayAction {
 public:
  using GameplayAction::GameplayAction;
  Task<> Execute() override;
};

// Gives the pieces their colours back.
class DisableGameLooseEffect : public GameplayAction {
 public:
  Task<> Execute() override;
};
