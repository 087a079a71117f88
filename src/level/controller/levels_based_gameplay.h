#pragma once

#include <memory>

#include "core/player/pre_level_booster_type.h"
#include "engine/async/reactive.h"
#include "engine/scene/component.h"
#include "level/controller/gameplay_state.h"
#include "level/controller/level_hud.h"

class CinemachineCameraController;
class EndLevelSequenceSystem;
class GameplayInput;
class GameplaySystems;
class GoalsSystem;
class Level;
class LevelsManager;
class LoseLevelChecker;
class MultipleRoomLevelSystem;
class ObjectManager;
class OrbSystem;
class OutOfBoardChecker;
class PiecesManager;
class Shooter;

// The controller of the level being played: it wires the level's parts together, runs them each frame, and
// carries out the requests of the HUD and the screens. It steers the app only by writing the GameplayState.
class LevelsBasedGameplay : public Component {
 public:
  static constexpr char kTemplate[] = "Gameplay";

  LevelsBasedGameplay();
  ~LevelsBasedGameplay() override;

  // Null outside a level.
  static Ref<LevelsBasedGameplay> Current();

  void Build(Node& root);

  // Prepares the level that the player is to play. False, with nothing built, if its file cannot be played.
  bool Init();
  void DeInit();
  // Builds the level again in place.
  void RestartGameplay();
  void OnGoalPresentationRemoved();

  // These two are null until Init.
  Ref<Level> CurrentLevel() const;
  Ref<Shooter> GetShooter() const { return _shooter; }
  LevelsManager& GetLevelsManager() const { return *_levelsManager; }
  OrbSystem& GetOrbSystem() const { return *_orbSystem; }
  PiecesManager& GetPiecesManager() const { return *_piecesManager; }
  CinemachineCameraController& CameraController() const { return *_cameraController; }
  GoalsSystem& GetGoalsSystem() const { return *_goalsSystem; }
  EndLevelSequenceSystem& GetEndLevelSequenceSystem() const { return *_endLevelSequenceSystem; }
  LevelHud& GetHudController() const { return *_hudController; }
  GameplayInput& GetGameplayInput() const { return *_gameplayInput; }
  ObjectManager& GetObjectManager() const { return *_objectsManager; }
  MultipleRoomLevelSystem& GetMultipleRoomLevelSystem() const { return *_multipleRoomLevelSystem; }
  GameplaySystems& GetGameplaySystems() const { return *_gameplaySystems; }

  // Blocks the input and the launcher; physics and timers go on.
  void PauseGame(bool paused);
  // The launcher together with the HUD's buttons and video offer; without an argument, the launcher alone.
  void ShowShooter(bool show);
  void ShowShooter();
  void HideShooter(Action callback);
  void DisableGameplayInput();
  void ShowHUD() { _hudController->ShowHud(); }
  void DeinitHUD() { _hudController->Deinit(); }
  void UpdateSystems();

  void QuitLevel();
  void FailAndRetryLevel(bool livesPurchased);
  void RetryLevel(bool livesPurchased);
  bool IsRetry() const { return GameplayStateVariable::Current() == GameplayState::Retry; }
  // Gives back the life and the boosters that entering the level cost.
  static void RefundAttempt();
  // After the end-of-game offer was bought.
  void ContinueLevel(bool paidWithCoins);

  void SetMoves(int totalMoves);
  // On top of the level's own moves; a second grant replaces the first.
  void AddExtraMoves(int additionalMoves);
  void ForceMoves(int moves);
  void ForceLoseGame() { GameplayStateVariable::Set(GameplayState::Lose); }

  // The video offers, of which an attempt may take one.
  void ShowRvType(bool active, LevelHud::RvGameplayType rvType);
  void OnRvShooterClicked(PreLevelBoosterType boosterType);
  void OnRvOrbClicked();
  void OnRVStarted(bool active) { PauseGame(active); }

  void OnCreated() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  void InitSystemsForLevel();
  void InitHud(int levelNumber);
  void InitGameplaySystems();
  void DeInitGameplaySystems();
  void DeInitSystemsFromLevel();
  void UnloadLevel();
  void ReturnToFirstRoom();
  void GameplayStateChanged(Change<GameplayState> change);
  void TrackLevelStart() const;

  void UpdateInput();
  void UpdateShooter();
  bool UpdateShooterShot();
  void UpdateShooterSwipe();
  void UpdateShooterMovement();
  void UpdatePlayingState();
  void SetLevelAsWon();
  void RestoreLiveIfNeeded(bool livesPurchased);

  Ref<LevelsManager> _levelsManager;
  Ref<PiecesManager> _piecesManager;
  Ref<CinemachineCameraController> _cameraController;
  Ref<OrbSystem> _orbSystem;
  Ref<GoalsSystem> _goalsSystem;
  Ref<EndLevelSequenceSystem> _endLevelSequenceSystem;
  Ref<Shooter> _shooter;

  std::unique_ptr<LevelHud> _hudController;
  std::unique_ptr<GameplayInput> _gameplayInput;
  std::unique_ptr<LoseLevelChecker> _loseLevelChecker;
  std::unique_ptr<ObjectManager> _objectsManager;
  std::unique_ptr<MultipleRoomLevelSystem> _multipleRoomLevelSystem;
  std::unique_ptr<OutOfBoardChecker> _outOfBoardChecker;
  std::unique_ptr<GameplaySystems> _gameplaySystems;

  Subscription _gameplayStateChangedSubscription;
  LevelHud::RvGameplayType _rvType = LevelHud::RvGameplayType::None;
  bool _rvUsedInLevel = false;
};
