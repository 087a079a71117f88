/*
 * Runs a level from setup to teardown and ties its systems together: launcher, goals, orb, rooms,
 * camera and HUD. Build makes the nodes, OnCreated the objects kept from level to level, and Init
 * loads a level and wires them to it. While the state is Playing, each frame turns input into
 * shots and moves, then checks for a win and after that for a loss. The HUD's buttons come back as
 * callbacks that pause, retry, quit or grant a video reward. These steps share the gameplay state
 * variable and the LevelSnapshot.
 */
#include "level/controller/levels_based_gameplay.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "board/input/gameplay_input.h"
#include "board/launcher/shooter.h"
#include "board/merge/piece_chain_reactions_asset.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/game_settings_observer.h"
#include "board/pieces/pieces_manager.h"
#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "core/logging/test_channel.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "engine/engine.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/end_level_sequence_system.h"
#include "level/controller/level_checkers.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/level_tutorials_maker.h"
#include "level/effects/particles_manager.h"
#include "level/level_messages.h"
#include "level/level_tracker.h"
#include "level/level_videos.h"
#include "level/progression/levels_manager.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/lives/lives_system.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/stage/level.h"
#include "level/stage/multiple_room_level_system.h"
#include "level/stage/object_manager.h"
#include "level/systems/gameplay_systems.h"
#include "pieces/model/piece_skins.h"

using RvGameplayType = LevelHud::RvGameplayType;

namespace {

// A type of its own, because Global finds its object by type.
struct LiveGameplay {
  Ref<LevelsBasedGameplay> gameplay;
};

template <class T>
T& Service() {
  // Dereferenced unchecked, so the service must be registered by now. OnDestroyed, which allows
  // for a missing one, uses TryGetService.
  return *Orvalis::ServiceLocator::GetService<T>();
}

PlayerProgressionData& Progression() { return PlayerData::Current().GetPlayerProgressionData(); }

bool IsRvAvailable(RvGameplayType rvType) {
  // None needs no video, so it counts as available.
  if (rvType == RvGameplayType::None) return true;
  return level_videos::IsReady(rvType);
}

}  // namespace

LevelsBasedGameplay::LevelsBasedGameplay() = default;
LevelsBasedGameplay::~LevelsBasedGameplay() = default;

Ref<LevelsBasedGameplay> LevelsBasedGameplay::Current() { return Global<LiveGameplay>().gameplay; }

void LevelsBasedGameplay::Build(Node& root) {
  _cameraController = root.AddChild("CameraController").Add<CinemachineCameraController>();
  _levelsManager = root.AddChild("LevelsManager").Add<LevelsManager>();
  _piecesManager = root.AddChild("PiecesManager").Add<PiecesManager>();
  _piecesManager->Build(_piecesManager->GetNode());
  _orbSystem = root.AddChild("OrbSystem").Add<OrbSystem>();
  _goalsSystem = root.AddChild("GoalsSystem").Add<GoalsSystem>();
  _endLevelSequenceSystem = root.AddChild("EndLevelSequence").Add<EndLevelSequenceSystem>();
  root.Add<GameSettingsObserver>().SetPiecesManager(_piecesManager);
  AddLevelTutorials(root.AddChild("Tutorials"));
}

void LevelsBasedGameplay::OnCreated() {
  // Set first, so that code run by the calls below can already find this gameplay through Current.
  Global<LiveGameplay>().gameplay = this;
  _cameraController->Init(/*needAO=*/false);
  _hudController = MakeLevelHud(*this);
  _gameplayInput = std::make_unique<GameplayInput>();
  _piecesManager->Init(PiecesSkinData::Current());
  _loseLevelChecker = std::make_unique<LoseLevelChecker>();
  _objectsManager = std::make_unique<ObjectManager>();
  _gameplaySystems = std::make_unique<GameplaySystems>();
  // The service gets a raw pointer to a HUD that is owned here, so OnDestroyed has to take it
  // back.
  Service<ClearScoreSystem>().SetHudController(_hudController.get());
  _multipleRoomLevelSystem = std::make_unique<MultipleRoomLevelSystem>(
      *_hudController, *_cameraController, *_piecesManager, PlayerData::Current().GetLevelProgressionData());
  // The callback uses the room system, which is therefore made just before.
  _levelsManager->Init(*_piecesManager, *_objectsManager,
                       [this] { _multipleRoomLevelSystem->OnLongLevelBoardCompleted(); });
}

// A reload and a quit destroy the level without DeInit.
void LevelsBasedGameplay::OnDestroyed() {
  // The subscriber holds `this`, so it must be cut off before the object goes.
  _gameplayStateChangedSubscription.Dispose();
  if (const auto clearScore = Orvalis::ServiceLocator::TryGetService<ClearScoreSystem>()) {
    clearScore->SetHudController(nullptr);
  }
}

Ref<Level> LevelsBasedGameplay::CurrentLevel() const { return _levelsManager->GetCurrentLevel(); }

// Setting up and tearing down

bool LevelsBasedGameplay::Init() {
  GetNode().SetActive(true);
  _loseLevelChecker->Reset();
  const int levelNumber = Progression().PlayLevelInfo().level;
  // A failed load returns before the systems, the HUD and the state subscription are set up,
  // though the node is active by then.
  if (!_levelsManager->LoadLevelForGameplay(levelNumber)) return false;

  InitSystemsForLevel();
  _outOfBoardChecker = std::make_unique<OutOfBoardChecker>(*CurrentLevel(), *_piecesManager);
  InitHud(levelNumber);
  // Pairwise gives each state together with the one before it, which GameplayStateChanged needs to
  // tell a first start from a return to Playing.
  _gameplayStateChangedSubscription = GameplayStateVariable::Get().State.Stream().Pairwise().Subscribe(
      [this](const Change<GameplayState>& change) { GameplayStateChanged(change); });
  _rvUsedInLevel = false;
  LevelTracking()->ReportLevelStart(levelNumber);
  return true;
}

void LevelsBasedGameplay::InitSystemsForLevel() {
  // The room system answers with the level to play in; the launcher and the orb are set up from
  // that one.
  Level& level =
      _multipleRoomLevelSystem->Init(*CurrentLevel(), *_levelsManager, LevelsManager::IsPastLevelList());
  PieceChainReactionsAsset::Get().Reset();

  _shooter = level.GetShooter();
  _shooter->Init(*_piecesManager);

  LevelSnapshot& snapshot = LevelSnapshot::Get();
  const LevelOrbData& orb = snapshot.GetLevelData()._levelOrbData;
  // Null tells the orb system that the level brings no orb definition of its own.
  _orbSystem->Init(orb._orbOverriden ? &orb._orbDef : nullptr, *_hudController,
                   GameData::Get().MergeData().maxTimeChainReaction, *_piecesManager, level);
  _goalsSystem->Init(*_hudController, snapshot.GoalsData(), snapshot);
  _endLevelSequenceSystem->Init(*_piecesManager, *_hudController, *_levelsManager);
  InitGameplaySystems();
  // Comes last, as it hands over the launcher and the goals that were set up above.
  _multipleRoomLevelSystem->SetDependencies(*_shooter, *_goalsSystem, *_gameplaySystems);
}

// Must follow InitSystemsForLevel, since the time to fill the orb is read from the orb system. The
// callbacks hold `this`, and the exit is inactive in level 1.
void LevelsBasedGameplay::InitHud(int levelNumber) {
  const auto bound = [this](auto method) { return std::bind_front(method, this); };
  _hudController->Init(
      /*exitActive=*/levelNumber != 1, bound(&LevelsBasedGameplay::PauseGame),
      [this](bool show) { ShowShooter(show); }, bound(&LevelsBasedGameplay::FailAndRetryLevel),
      bound(&LevelsBasedGameplay::QuitLevel), bound(&LevelsBasedGameplay::OnRvShooterClicked),
      bound(&LevelsBasedGameplay::OnRvOrbClicked), _orbSystem->TimeInIdleToConvertPiece(),
      bound(&LevelsBasedGameplay::OnRVStarted));
}

// Shared by the first start and a restart. RestartGameplay destroys the old systems before it
// comes here to add them again.
void LevelsBasedGameplay::InitGameplaySystems() {
  AddLevelSystems(*_gameplaySystems, *this);
  _gameplaySystems->Init();
  Service<GameScoreSystem>().Reset();
  _orbSystem->Reset();
}

void LevelsBasedGameplay::DeInitGameplaySystems() { _gameplaySystems->Destroy(); }

// Replays the level without going through Init, so the state subscription and the HUD's callbacks
// stay as they are. The figures, launcher, goals and camera are reset first, and the systems are
// destroyed before the level is loaded again. The HUD is refreshed and the systems are added back
// only when the new board stands.
void LevelsBasedGameplay::RestartGameplay() {
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  const bool hasRooms = snapshot.GetLevelData()._levelLayout._levelRooms.size() > 1;

  snapshot.Reset();
  _loseLevelChecker->Reset();
  _hudController->Reset();
  _shooter->Reset();
  _goalsSystem->Reset();
  Service<ParticlesManager>().ReleasePoolParticles();
  _cameraController->Reset();
  DeInitGameplaySystems();
  AutoDestroyGameplaySceneObjects::Instance().DestroyAll();
  _levelsManager->ReloadCurrentLevel();
  _multipleRoomLevelSystem->Restart();
  // Runs after the reload and the room system's restart, because it reads the launcher offset and
  // the goals from the level that is current then.
  if (hasRooms) ReturnToFirstRoom();
  _hudController->Refresh();
  _hudController->EnableButtons();
  InitGameplaySystems();
}

// The launcher and the goals may be those of a later room.
void LevelsBasedGameplay::ReturnToFirstRoom() {
  _shooter->DeInit();
  _shooter->Init(*_piecesManager, CurrentLevel()->ShooterOffset());

  LevelSnapshot& snapshot = LevelSnapshot::Get();
  // The goals system is shut down before SetGoals replaces the snapshot's list, then started on
  // the fresh copies.
  _goalsSystem->Deinit();
  snapshot.SetGoals(CurrentLevel()->GetLevelDefinition().GetLevelData()._levelGoalsData.Goals());
  _goalsSystem->Init(*_hudController, snapshot.GoalsData(), snapshot);
  _multipleRoomLevelSystem->SetDependencies(*_shooter, *_goalsSystem, *_gameplaySystems);
  _hudController->ResetGoalsUi();
  // The checker was last pointed at some level's bounds; from here on it must measure against this
  // one.
  _outOfBoardChecker->SetLevel(*CurrentLevel());
}

void LevelsBasedGameplay::DeInit() {
  _gameplayStateChangedSubscription.Dispose();
  // With no level loaded, the HUD, launcher and systems are left alone; pieces, particles and
  // camera are cleaned up either way. The level goes last, since the systems were set up with it.
  if (CurrentLevel()) {
    _hudController->Deinit();
    DeInitSystemsFromLevel();
    UnloadLevel();
  }
  _loseLevelChecker->Reset();
  _piecesManager->DeInit();
  Service<ParticlesManager>().ReleasePoolParticles();
  _cameraController->DeInit();
  AutoDestroyGameplaySceneObjects::Instance().DestroyAll();
  Global<LiveGameplay>().gameplay = nullptr;
}

void LevelsBasedGameplay::DeInitSystemsFromLevel() {
  _shooter->DeInit();
  _orbSystem->Deinit();
  _goalsSystem->Deinit();
  _multipleRoomLevelSystem->DeInit();
  PieceChainReactionsAsset::Get().Reset();
  DeInitGameplaySystems();
}

void LevelsBasedGameplay::UnloadLevel() {
  // Made from the level, so it is dropped before the level is unloaded.
  _outOfBoardChecker.reset();
  _levelsManager->UnloadLevelForGameplay();
}

void LevelsBasedGameplay::OnGoalPresentationRemoved() {
  // When the room system answers true it has dealt with the event itself, and the launcher is not
  // enabled here.
  if (!_multipleRoomLevelSystem->OnGoalPresentationRemoved()) _shooter->EnableAfterPresentation();
}

// Play

void LevelsBasedGameplay::OnFrame() {
  // Read once, so a win or a loss found in this frame does not keep the HUD, the systems and the
  // board check from running to its end. These three also run in states other than Playing.
  const GameplayState state = GameplayStateVariable::Current();
  if (state == GameplayState::None || !CurrentLevel()) return;
  if (state == GameplayState::Playing) {
    UpdateInput();
    UpdatePlayingState();
  }
  _hudController->OnFrame();
  UpdateSystems();
  _outOfBoardChecker->ChekPieces();
}

void LevelsBasedGameplay::OnPhysicsStep() { _gameplaySystems->FixedUpdate(); }

void LevelsBasedGameplay::UpdateSystems() { _gameplaySystems->Update(); }

void LevelsBasedGameplay::UpdateInput() {
  _gameplayInput->UpdateInput();
  UpdateShooter();
}

void LevelsBasedGameplay::UpdateShooter() {
  // A frame with a shot handles no swipe and no movement.
  if (UpdateShooterShot()) return;
  UpdateShooterSwipe();
  UpdateShooterMovement();
}

// True only when the launcher really shot. A refused shot ends no turn, and the swipe and the
// movement are still handled in that frame.
bool LevelsBasedGameplay::UpdateShooterShot() {
  // The automatic shooter asks for a shot every playing frame, but only while the test channel is
  // on.
  const bool requested = _gameplayInput->ConsumeShoot() ||
                         (test_channel::IsOn() && Service<GameSettings>().DebugSettings().automaticShooter);
  if (!requested || !_shooter->Shoot()) return false;
  _hudController->UpdateShoot(/*animated=*/true);
  _gameplaySystems->OnTurnDone();
  return true;
}

void LevelsBasedGameplay::UpdateShooterSwipe() {
  if (_gameplayInput->IsSwipe()) _shooter->HandleSwipe(_gameplayInput->ConsumeSwipe());
}

// Turns the input's x, a share of the screen's width, into world units at the launcher's distance
// from the camera. With a visible width of 10, an x of 0.5 is 5 units, and a swipeScreenRelation
// of 0.5 makes the launcher travel 10. The relation is a divisor, so it must not be 0.
void LevelsBasedGameplay::UpdateShooterMovement() {
  const float distance =
      glm::distance(_shooter->GetNode().Position(), CinemachineCameraController::GetCameraPos());
  const float screenWidth = CinemachineCameraController::GetFrustumWidth(distance);
  const float travel = _gameplayInput->ConsumeMovement().x * screenWidth;
  _shooter->Move(axis::Right * (travel / GameData::Get().ShooterData().swipeScreenRelation));
}

void LevelsBasedGameplay::UpdatePlayingState() {
  // The win is checked before the loss, so a last move that completes the goals wins. The return
  // keeps the loss check from running on a level already won.
  if (_goalsSystem->HaveWon()) {
    broker::Publish(GlobalGameMessages::GameplayMessages::AllLevelGoalsCompletedMessage{});
    SetLevelAsWon();
    return;
  }
  // The checker hands back the state it was given unless the level is lost, so in most frames this
  // writes Playing again.
  GameplayStateVariable::Set(_loseLevelChecker->GoingToCheckLose(
      GameplayStateVariable::Current(), LevelSnapshot::Get(), *_goalsSystem, *_piecesManager));
}

void LevelsBasedGameplay::SetLevelAsWon() {
  // A bonus level is paid for, but it does not advance the progression and is not tracked as a won
  // level.
  const bool isBonusLevel = IsFruitReSkinEnabled();
  _gameplaySystems->OnLevelWon();
  _hudController->OnLevelWon();
  {
    // The next level and all that the win pays reach the disk in one step, straight away and through the
    // disk thread, so that the frame of the win does not wait for the disk: a kill on the won screen, or on
    // the way to the town, finds the level paid in full or not won. The server hears of them once the disk
    // holds them (PlayerStateSyncService).
    const SaveGroup won = PersistenceDataSystem::SaveTogether();
    if (!isBonusLevel) Progression().SetNextLevel();
    Service<LivesSystem>().ResetPlayingLive();
    // The number comes from the level itself, because SetNextLevel has already moved the
    // progression on.
    Service<GameScoreSystem>().PayForTheWin(CurrentLevel()->LevelNumber(), isBonusLevel);
  }
  // Set after the block has closed the save group, so the win is recorded before the celebration
  // is announced.
  GameplayStateVariable::Set(GameplayState::WinCelebration);
  ShowShooter(false);
  _shooter->ForceHideAimingLine();
  if (!isBonusLevel) LevelTracking()->TrackLevelWon(CurrentLevel()->LevelNumber());
}

void LevelsBasedGameplay::GameplayStateChanged(Change<GameplayState> change) {
  // Only the step from the booster screen to Playing counts as a start. Coming back to Playing
  // from another state tracks nothing.
  if (change.previous == GameplayState::ShowingPreLevelBoosters && change.current == GameplayState::Playing) {
    TrackLevelStart();
  } else if (change.current == GameplayState::Lose) {
    _hudController->OnLevelEnd();
    ShowShooter(false);
  }
}

void LevelsBasedGameplay::TrackLevelStart() const {
  LevelTracker& tracking = *LevelTracking();
  if (IsFruitReSkinEnabled()) {
    tracking.TrackBonusLevelStarted(CurrentLevel()->GetLevelDefinition().Name());
  } else {
    tracking.TrackStartLevel(CurrentLevel()->LevelNumber(), LevelsManager::IsPastLevelList());
  }
}

// Requests

void LevelsBasedGameplay::PauseGame(bool paused) {
  // Blocks the input and the launcher but leaves the gameplay state alone, so the systems and the
  // checks for a win or a loss keep running.
  _gameplayInput->SetIsBlocked(paused);
  _shooter->SetActionsBlocked(paused);
}

void LevelsBasedGameplay::ShowShooter(bool show) {
  if (show) {
    _shooter->Show();
    _hudController->EnableButtons();
  } else {
    _shooter->Hide();
    _hudController->DisableButtons();
  }
  // The last video offer comes and goes with the launcher, until a video reward has been used in
  // the attempt.
  ShowRvType(show, _rvType);
}

// Touches the launcher alone; the overload with a flag also switches the buttons and the video
// offer.
void LevelsBasedGameplay::ShowShooter() { _shooter->Show(); }

void LevelsBasedGameplay::HideShooter(Action callback) { _shooter->Hide(std::move(callback)); }

void LevelsBasedGameplay::DisableGameplayInput() {
  // The pieces are destroyed in the callback of Hide, not at once. It captures the launcher rather
  // than `this`, so it does not depend on this object when it runs.
  _shooter->Hide([shooter = _shooter] { shooter->DestroyAllPiecesInShooter(); });
  _hudController->DisableButtons();
}

void LevelsBasedGameplay::QuitLevel() {
  LevelTracker& tracking = *LevelTracking();
  GameplayStateVariable::Set(GameplayState::QuitLevel);
  if (!IsFruitReSkinEnabled())
    tracking.TrackLevelFailed(CurrentLevel()->LevelNumber(), ELevelEndReason::Quit);
  RestoreLiveIfNeeded(/*livesPurchased=*/false);
  _hudController->OnLevelEnd();
  // Asked after the refund above, which may have given a life back.
  if (Service<LivesSystem>().Lives() == 0) tracking.TrackOutOfLives();
}

void LevelsBasedGameplay::FailAndRetryLevel(bool livesPurchased) {
  _hudController->OnLevelEnd();
  RetryLevel(livesPurchased);
}

// Settles the old attempt's lives and tracking and starts the next one. The board is not rebuilt
// here; that is the work of RestartGameplay.
void LevelsBasedGameplay::RetryLevel(bool livesPurchased) {
  _rvUsedInLevel = false;
  GameplayStateVariable::Set(GameplayState::Retry);
  // Reads the moves of the attempt that is ending, so it must run before RestartGameplay resets
  // the snapshot. It also comes before SpendLive, which pays for the new attempt.
  RestoreLiveIfNeeded(livesPurchased);

  if (!IsFruitReSkinEnabled()) {
    LevelTracker& tracking = *LevelTracking();
    const LevelSnapshot& snapshot = LevelSnapshot::Get();
    const int level = CurrentLevel()->LevelNumber();
    tracking.TrackRetryLevel(level, snapshot.HasDoneAnyMove());
    // With no moves left the failure was tracked when the level was lost.
    if (snapshot.HasDoneAnyMove() && snapshot.HasPlayerMoves())
      tracking.TrackLevelFailed(level, ELevelEndReason::Retry);
  }
  Service<LivesSystem>().SpendLive();
  LevelTracking()->ReportLevelStart(Progression().PlayLevelInfo().level);
}

// The life and the chosen boosters come back if lives were bought or no move was made. The playing
// life is reset in both cases.
void LevelsBasedGameplay::RestoreLiveIfNeeded(bool livesPurchased) {
  if (livesPurchased || !LevelSnapshot::Get().HasDoneAnyMove()) RefundAttempt();
  Service<LivesSystem>().ResetPlayingLive();
}

void LevelsBasedGameplay::RefundAttempt() {
  Service<LivesSystem>().RestoreLive();
  Service<PrelevelBoostersSystem>().RestoreSelectedPreboosters();
}

void LevelsBasedGameplay::ContinueLevel(bool paidWithCoins) {
  _hudController->EnableButtons();
  _hudController->RealShowHud(/*showShooter=*/false);
  // Time gathered towards a loss must not count against the moves just granted.
  _loseLevelChecker->Reset();
  LevelSnapshot::Get().DoEGP(paidWithCoins);
  // DoEGP has already raised the limit. Passing the same total through SetMoves refills the
  // launcher and updates the HUD.
  SetMoves(LevelSnapshot::Get().MovesAvailableInLevel().Value());
  _shooter->EnableAfterPresentation();
}

// Takes the total for the attempt, not the moves left: 25 with 20 already made leaves 5.
void LevelsBasedGameplay::SetMoves(int totalMoves) {
  LevelSnapshot::Get().SetMovesAvailableInLevel(totalMoves);
  _shooter->Regenerate();
  _hudController->UpdateMoves();
}

void LevelsBasedGameplay::AddExtraMoves(int additionalMoves) {
  LevelSnapshot::Get().SetAdditionalMoves(additionalMoves);
  // Counted from the level's original moves, so a second call replaces the first: with 20 moves,
  // adding 3 and later 5 gives 25, not 28.
  SetMoves(LevelSnapshot::Get().OriginalMoves() + additionalMoves);
}

// Works by changing the moves made, not the limit: with 20 available, asking for 3 sets the
// counter to 17.
void LevelsBasedGameplay::ForceMoves(int moves) { LevelSnapshot::Get().ForceMoves(moves); }

void LevelsBasedGameplay::ShowRvType(bool active, RvGameplayType rvType) {
  // Once a reward has been used the offer is left as it is, until Init or RetryLevel clears the
  // flag.
  if (_rvUsedInLevel) return;
  _rvType = IsRvAvailable(rvType) ? rvType : RvGameplayType::None;
  _hudController->ShowRv(active, rvType);
}

void LevelsBasedGameplay::OnRvShooterClicked(PreLevelBoosterType boosterType) {
  // Tests and sets the flag in one step, so a repeated callback grants nothing.
  if (std::exchange(_rvUsedInLevel, true)) return;
  _shooter->ModifyCurrentShooterPiece(boosterType);
  PlayerData::Current().GetAdsData().SetRvShooterUsed(true);
  PauseGame(false);
}

void LevelsBasedGameplay::OnRvOrbClicked() {
  // The same flag as for the launcher's reward, so an attempt gets one of the two, not both.
  if (std::exchange(_rvUsedInLevel, true)) return;
  _orbSystem->ForceFill();
  PlayerData::Current().GetAdsData().SetRvOrbUsed(true);
  PauseGame(false);
}
