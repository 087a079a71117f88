/*
 * Runs an attempt from first shot to outcome through four states: playing, won, lost and retry.
 * Each does its work on entry and hands control on by calling Leave with the name of a transition.
 * The playing state is driven by subscriptions to the gameplay state and the snapshot's counters,
 * while the won and lost states run coroutines that wait for sequences and, after a loss, for the
 * player's answers. LevelFinishedMessage goes out from whichever state settles the attempt, so
 * bought moves carry it on without one.
 */
#include "level/states/playing_states.h"

#include "core/messages/app_messages.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "level/level_messages.h"
#include "level/level_screens.h"
#include "level/level_tracker.h"
#include "level/level_videos.h"
#include "level/rules/lives/lives_system.h"
#include "level/sequences/game_flow_service.h"
#include "level/sequences/level_end_actions.h"
#include "level/stage/level.h"
#include "level/states/end_game_offer.h"
#include "level/states/weekly_race_status.h"

using namespace GlobalGameMessages::GameplayMessages;
using _Game::Src::Services::GameFlowService;
using Orvalis::ServiceLocator;

namespace {

constexpr int kAttemptsBetweenRaceUpdates = 3;

}  // namespace

// A current level must exist, as its pointer is used without a check.
int GameplayStateBase::LevelNumber() { return Gameplay().CurrentLevel()->LevelNumber(); }

void GameplayStateBase::PublishLevelFinished(bool isWin) {
  broker::Publish(LevelFinishedMessage{.isWin = isWin, .levelNumber = LevelNumber()});
}

void PlayingState::OnEnter() {
  const LevelSnapshot& snapshot = LevelSnapshot::Get();
  // The handler needs the previous state as well: the Set(Playing) further down also changes the
  // variable, and only a change away from Playing may end this state.
  OwnWhileActive(GameplayStateVariable::Get().State.Stream().Pairwise().Subscribe(
      [this](const Change<GameplayState>& change) { OnGameplayStateChanged(change); }));
  OwnWhileActive(snapshot.MovesCounter().Subscribe([this] { OnLevelMovesChanged(); }));
  // Only a move cheers: a level that starts with as few moves, or comes back to play, does not.
  OwnWhileActive(snapshot.MovesCounter().SubscribeToChanges([this](int movesMade) {
    // A counter put back to 0 is a change too, but no move, hence the first test. With
    // _movesForCheering at 10, the cheer comes on the move that leaves exactly 10, not again at 9.
    if (movesMade > 0 && LevelSnapshot::Get().RemainingMoves() == _movesForCheering)
      LaunchLastMovesCheering();
  }));
  OwnWhileActive(snapshot.RemainingGoals().Subscribe([this](int goals) { OnRemainingGoalsChanged(goals); }));

  // Coming back with bought moves is no new start.
  if (GameplayStateVariable::Current() == GameplayState::ShowingPreLevelBoosters) {
    // The flag set on Retry or Lose is read and cleared in one step, so it marks a single start.
    // The check has to come before Set(Playing), which overwrites the state it reads.
    broker::Publish(LevelStartedMessage{.isRetry = std::exchange(_isRetry, false)});
  }
  GameplayStateVariable::Set(GameplayState::Playing);
  Gameplay().GetHudController().ShowHud();
  Gameplay().GetHudController().RealShowHud(/*showShooter=*/false);
}

void PlayingState::OnGameplayStateChanged(Change<GameplayState> change) {
  if (change.previous != GameplayState::Playing) return;
  switch (change.current) {
    case GameplayState::WinCelebration: return Leave(TransitionWinLevel);
    case GameplayState::Retry: _isRetry = true; return Leave(TransitionRetryLevel);
    case GameplayState::Lose: _isRetry = true; return Leave(TransitionLoseLevel);
    // A quit is reported here, before leaving; wins and losses are reported by LevelCompletedState
    // and LoseLevelState.
    case GameplayState::QuitLevel: PublishLevelFinished(/*isWin=*/false); return Leave(TransitionQuit);
    default: return;
  }
}

// Both tests are for exact values, so the offer is made once on the way down: it appears at 20
// moves left, 19 changes nothing, and it is withdrawn at 0 together with the buttons.
void PlayingState::OnLevelMovesChanged() {
  const int movesLeft = LevelSnapshot::Get().RemainingMoves();
  if (movesLeft == 0) {
    Gameplay().GetHudController().DisableButtons();
    ShowRVs(false);
  } else if (movesLeft == _movesForInGameRV) {
    ShowRVs(true);
  }
}

void PlayingState::OnRemainingGoalsChanged(int goals) {
  // With three goals the cheer comes when the count falls to 1. Where Goals() holds a single
  // entry, a count of 1 is no progress and is ignored.
  if (goals == 1 && LevelSnapshot::Get().GoalsData().Goals().size() > 1) LaunchLastGoalCheering();
}

void PlayingState::ShowRVs(bool active) {
  if (!level_videos::CanOfferInPlay()) return;
  if (active) {
    const bool orb = level_videos::IsReady(LevelHud::RvGameplayType::Orb);
    const bool launcher = level_videos::IsReady(LevelHud::RvGameplayType::Shooter);
    if (!orb && !launcher) return;
    // A draw decides only when both videos are ready; otherwise the one that is ready is taken.
    const bool offerOrb = orb && (!launcher || rng::Range(0, 2) == 1);
    _rvType = offerOrb ? LevelHud::RvGameplayType::Orb : LevelHud::RvGameplayType::Shooter;
  }
  // When hiding, _rvType still names the kind last offered, or None if there was no offer.
  Gameplay().ShowRvType(active, _rvType);
}

void PlayingState::LaunchLastMovesCheering() {
  // The callback is a static function and holds no pointer to this state, so it may be called
  // after the state has been left.
  GetLevelScreens().ShowLastMoves(_movesForCheering, RemoveLastMoves);
}

void PlayingState::LaunchLastGoalCheering() { GetLevelScreens().ShowLastGoal(RemoveLastGoal); }

void PlayingState::RemoveLastMoves() { GetLevelScreens().CloseLastMoves(); }

void PlayingState::RemoveLastGoal() { GetLevelScreens().CloseLastGoal(); }

void LevelCompletedState::OnEnter() {
  PublishLevelFinished(/*isWin=*/true);
  OwnWhileActive(broker::Subscribe<DebugMessages::DEBUG_GoToNextState>([this] { GoToNextState(); }));
  SoundsSystem::StopMusic(SoundIds::MusicLevel);
  Start(ExecuteLevelWonSequence());
}

// The state lasts until the whole sequence has ended, unless the debug message moves it on sooner.
Task<> LevelCompletedState::ExecuteLevelWonSequence() {
  co_await ServiceLocator::GetService<GameFlowService>()->GetSequence<LevelWonSequence>()->Execute();
  GoToNextState();
}

// The offer lives as long as the state and is initialised at each entry, whereas the lose screen
// is made on entry and dropped on exit.
LoseLevelState::LoseLevelState() : _egpManager(MakeEndGameOffer()) {}
LoseLevelState::~LoseLevelState() = default;

void LoseLevelState::OnEnter() {
  _loseLevelScreenController = GetLevelScreens().MakeLoseScreen(Gameplay());
  SoundsSystem::PauseMusic(SoundIds::MusicLevel);
  _egpManager->Init(Gameplay());
  Start(ExecuteLooseLevelSequence());
}

Task<> LoseLevelState::ExecuteLooseLevelSequence() {
  co_await ServiceLocator::GetService<GameFlowService>()->GetSequence<LevelLooseSequence>()->Execute();
  co_await Seconds(_delayFailScreen);

  // Both callbacks capture the completion by value and their copies share one result, so the
  // coroutine resumes with whichever answer the player gives.
  Completion<bool> bought;
  _egpManager->ShowEGP([bought] { bought.Complete(true); }, [bought] { bought.Complete(false); });
  if (co_await bought) {
    Leave(TransitionEgpLevel);
  } else {
    co_await ShowFailureScreen();
  }
}

Task<> LoseLevelState::ShowFailureScreen() {
  TryShowFSAction interstitial(FSType::BeforeRetry);
  co_await interstitial.Execute();

  const auto lives = ServiceLocator::GetService<LivesSystem>();
  const Ref<LevelTracker> tracking = LevelTracking();
  // The failed attempt is recorded before the player answers, so both ways out of the lose screen
  // have it counted.
  lives->ResetPlayingLive();
  tracking->TrackLevelFailed(LevelNumber(), ELevelEndReason::NoMoves);
  PublishLevelFinished(/*isWin=*/false);

  Completion<bool> retry;
  _loseLevelScreenController->ShowScreen([retry] { retry.Complete(true); },
                                         [retry] { retry.Complete(false); });
  // Lives are read after ResetPlayingLive, so the count is the one that holds once the attempt is
  // over.
  if (lives->Lives() == 0) tracking->TrackOutOfLives();
  if (co_await retry) {
    Leave(TransitionRetryLevel);
  } else {
    co_await TryShowWeeklyRaceScreen();
    Leave(TransitionFailLevel);
  }
}

Task<> LoseLevelState::TryShowWeeklyRaceScreen() {
  if (!weekly_race::IsOn()) co_return;
  const int attempts = LevelTracking()->LevelAttempts();
  // Attempts 3 and 6 show the status, 4 and 5 end here.
  if (attempts % kAttemptsBetweenRaceUpdates != 0) co_return;
  co_await weekly_race::ShowStatus();
}

void LoseLevelState::OnExit() {
  // This runs on each way out, bought moves included. OnExit is no coroutine, so it takes the
  // result directly instead of awaiting it.
  DisableGameLooseEffect colours;
  colours.Inject(Gameplay());
  colours.Execute().Result();
  _loseLevelScreenController.reset();
}

void RetryState::OnEnter() {
  // The level number comes from the current level, so the message goes out before the restart
  // touches it.
  PublishLevelFinished(/*isWin=*/false);
  Gameplay().RestartGameplay();
  Gameplay().GetHudController().RealHideHud(/*hideShooter=*/true);
  Leave(StartGameplay);
}
