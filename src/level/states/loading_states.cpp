#include "level/states/loading_states.h"

#include "core/loading/game_loading_system.h"
#include "core/messages/app_messages.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/render/render.h"
#include "level/backgrounds/background_texture_loader.h"
#include "level/level_screens.h"
#include "level/level_tracker.h"
#include "level/level_videos.h"
#include "level/progression/levels_manager.h"
#include "level/sequences/game_flow_service.h"
#include "level/states/home_screen.h"

using _Game::Src::Services::GameFlowService;
using Orvalis::ServiceLocator;

namespace {

// What a frame under the loading cover spends on making the level's pieces ahead.
constexpr std::chrono::microseconds kPieceMakingPerFrame{2000};
// The town goes a couple of frames after the level is asked for.
constexpr int kMostFramesForTheTownToGo = 5;

}  // namespace

MetaIdleState::MetaIdleState() = default;
MetaIdleState::~MetaIdleState() = default;

Ref<HomeScreen> MetaIdleState::MainScreenController() const { return _mainScreenController.get(); }

void MetaIdleState::OnEnter() {
  ServiceLocator::GetService<GameLoadingSystem>()->ReloadGameIfNeeded(InitialState::Meta,
                                                                      [this] { LoadMeta(); });
}

void MetaIdleState::LoadMeta() {
  SoundsSystem::RegisterBank(BankTypes::Journey);
  if (!_mainScreenController) {
    _mainScreenController = MakeHomeScreen();
    SoundsSystem::Play(SoundIds::JingleStart);
  }
  if (_mainScreenController) _mainScreenController->ShowMainScreen();
  StartLasting(ServiceLocator::GetService<GameLoadingSystem>()->LoadCity());
  SoundsSystem::PlayMusic(SoundIds::MusicJourney);
  OwnWhileActive(broker::Subscribe<GlobalGameMessages::GoToGameplayStateMessage>([this] { GoToGamePlay(); }));
}

void MetaIdleState::OnExit() { SoundsSystem::StopMusic(SoundIds::MusicJourney); }

void MetaIdleState::OnDestroyed() {
  if (_mainScreenController) _mainScreenController->DeInit();
}

void GameplayLoadingState::OnEnter() {
  GameData::Get().BgLoader().UpdateBackgroundNBoard();
  ServiceLocator::GetService<GameLoadingSystem>()->ReloadGameIfNeeded(InitialState::Gameplay,
                                                                      [this] { LoadGamePlay(); });
}

void GameplayLoadingState::LoadGamePlay() {
  level_videos::CloseBanner();
  SoundsSystem::RegisterBank(BankTypes::Level);
  SoundsSystem::PlayMusic(SoundIds::MusicLevel);

  if (LevelsBasedGameplay::Current()) return InitGameplay();
  Instantiate(LevelsBasedGameplay::kTemplate, GetNode().Parent());
  if (!render::Draws()) return InitGameplay();
  Start(InitOncePiecesAreMade());
}

// Behind the loading cover the level's pieces are made over the next frames, a few milliseconds of each, so
// that the spinner never stalls on them. Without drawing nobody sees a frame, and the level loads at once.
Task<> GameplayLoadingState::InitOncePiecesAreMade() {
  // The frame that takes the town apart has enough to do.
  for (int frames = 0; frames < kMostFramesForTheTownToGo && scenes::IsLoaded(Scenes::CITY); ++frames) {
    co_await NextFrame();
  }
  co_await NextFrame();
  co_await SpreadOverFrames(
      [] {
        const auto gameplay = LevelsBasedGameplay::Current();
        return gameplay && gameplay->GetLevelsManager().MakePieceAhead();
      },
      kPieceMakingPerFrame);
  InitGameplay();
}

void GameplayLoadingState::InitGameplay() {
  if (!Gameplay().Init()) {
    LevelsBasedGameplay::RefundAttempt();
    return Leave(OnLoadFailed);
  }

  ServiceLocator::GetService<GameFlowService>()->InjectDependencies(LevelsBasedGameplay::Current());
  // Lifts the cover that the level was entered behind, once what it covers has been drawn.
  GetLevelScreens().HideCover();
  LevelTracking()->TrackInitialLoadTime();
  FinishState();
}

void GameplayLoadingState::FinishState() {
  Leave(OnShowGoals);
  GameplayStateVariable::Set(GameplayState::ShowingGoals);
}

void GameplayLoadingState::OnExit() { GameData::Get().BgLoader().UnloadCurrentBackground(); }

void UnloadingGameplayState::OnEnter() {
  SoundsSystem::StopMusic(SoundIds::MusicLevel);
  PlayerData::Current().GetSettingsData().StartLoadingTime();
  Start(UnloadOnceCovered());
}

Task<> UnloadingGameplayState::UnloadOnceCovered() {
  co_await GetLevelScreens().ShowCover();
  UnloadGameplay();
  Leave(ON_TRANSITION_END);
}

void UnloadingGameplayState::UnloadGameplay() {
  // A popup that opened while the level came to its end belongs to the level, and goes with it.
  GetLevelScreens().RemoveAllScreens();
  GameData::Get().BgLoader().UnloadCurrentBoard();
  LevelsBasedGameplay& gameplay = Gameplay();
  gameplay.DeInit();
  gameplay.GetNode().Destroy();
  ServiceLocator::GetService<GameFlowService>()->InjectDependencies<LevelsBasedGameplay>(nullptr);
  GameplayStateVariable::Set(GameplayState::None);
}
