#pragma once

#include "board/orbs/orb_definition.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class LevelHud;
class LevelSnapshot;
class LevelsManager;
class PiecesManager;

// A tuning asset: the power-ups that the shower may bring.
struct EndLevelSequencePowerups {
  OrbSpawnDefinition powerups;

  const OrbSpawnDefinition& Powerups() const { return powerups; }
  void Fields(Archive& archive);
};

// Turns the moves left in a won level into a shower of power-ups, sets them all off and waits for the board
// to settle. A tap speeds it up. The level flow does not start it: the score counts those moves instead.
class EndLevelSequenceSystem : public Component {
 public:
  static constexpr char kFxTemplate[] = "CreateBoosterFx";
  static void BuildFx(Node& root);

  void Init(PiecesManager& piecesManager, LevelHud& hud, LevelsManager& levelsManager);
  void StartSequence(LevelSnapshot& snapshot, Action onFinished);
  void OnFrame() override;

 private:
  Task<> Sequence();
  Task<> TurnMovesIntoPowerups();
  Task<> CountDownMoves();
  Task<> SetOffPowerups();
  Task<> WaitForBoardToSettle();
  void SpendMove();
  void LaunchPowerup(float flyTime);
  void CreatePowerup(Vec3 position);
  void OnFinished();

  Ref<PiecesManager> _piecesManager;
  Ref<LevelHud> _hud;
  Ref<LevelsManager> _levelsManager;
  Ref<LevelSnapshot> currentLevelSnapshot;
  Bounds spawnRect{.extents = {2.8f, 0.3f, 0}};
  Action _onFinished;
  bool playingSequence = false;
  bool skipFast = false;
  float targetTimeScale = 1;
  float fastSkipElapsedTime = 0;
};
