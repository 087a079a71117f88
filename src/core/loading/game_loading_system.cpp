#include "core/loading/game_loading_system.h"

#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/tuning.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "online/backend/nakama_server_system.h"
#include "online/tavik/halvex_tavik.h"
#include "pieces/layers/walls/board_wall_art.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"

using Halvex::Nakama::Server::AccountMergeOption;
using Halvex::Tavik::Internal::HalvexTune::HalvexTuneManager;
using Orvalis::ServiceLocator;

namespace {

// A new player goes straight into the first level.
bool CanSkipMeta() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() == 1; }

// Loads a scene beside the others, with the loading bar kept between `floor` and `ceiling`.
Task<> LoadShowingProgress(std::string scene, float floor, float ceiling) {
  const Task<> load = scenes::Load(scene, scenes::Mode::Additive);
  while (load.IsRunning()) {
    ReloadingView::UpdateProgress(math::Clamp(scenes::LoadProgress(scene), floor, ceiling));
    co_await NextFrame();
  }
  ReloadingView::UpdateProgress(ceiling);
}

Task<> UnloadIfLoaded(std::string scene) {
  if (scenes::IsLoaded(scene)) co_await scenes::Unload(scene);
}

// A level is built on the frame after it is asked for, and the town takes its time to go: it goes a frame
// later, once the level has been drawn, so that the two never share a frame.
Task<> UnloadCityOnceLevelIsBuilt() {
  co_await NextFrame();
  co_await UnloadIfLoaded(Scenes::CITY);
}

}  // namespace

void GameLoadingSystem::OnEnabled() { tuning::Read("GameLoadingSystem", *this); }

void GameLoadingSystem::Fields(Archive& archive) {
  archive("_gameplayScenePercentage", _gameplayScenePercentage);
}

void GameLoadingSystem::OnAllSystemsReady() {
  _isConfigObtained = false;
  if (const auto backend = ServiceLocator::GetService<NakamaServerSystem>()) {
    _accountMerged = backend->OnAccountMerged().Subscribe(
        [this](AccountMergeOption option) { ServerOnAccountMerged(option); });
  }
  Start(FirstTimeLoad());
  Start(board_wall_art::PrepareModels());
}

void GameLoadingSystem::Dispose() {
  _accountMerged.Dispose();
  StopTasks();
}

// The A/B cohort picks the sheets' rows, so the game gives it a moment to arrive.
Task<> GameLoadingSystem::FirstTimeLoad() {
  const Subscription reported =
      HalvexTuneManager::OnInitFinishedEvent().Subscribe([this] { _isConfigObtained = true; });
  const double deadline = frame::Time() + ServiceLocator::GetService<GameSettings>()->ConfingWaitingTimeout();
  while (!_isConfigObtained && frame::Time() < deadline) co_await NextFrame();
  co_await LoadMainScene();
}

Task<> GameLoadingSystem::LoadMainScene() {
  const bool skipMeta = CanSkipMeta();
  ReloadingView::UpdateProgress(0);
  _initialState = skipMeta ? InitialState::Gameplay : InitialState::Meta;
  co_await LoadShowingProgress(Scenes::QEL_MAIN, 0, skipMeta ? 1 : _gameplayScenePercentage);
}

Task<> GameLoadingSystem::LoadCity() {
  co_await LoadShowingProgress(Scenes::CITY, _gameplayScenePercentage, 1);
  FDebug::debug::LogError("LoadCity", FDebug::debug::Color::green);
}

void GameLoadingSystem::UnloadCity() { Start(UnloadCityOnceLevelIsBuilt()); }

void GameLoadingSystem::ReloadGameIfNeeded(InitialState state, const Action& noReloadCallback) {
  _initialState = state;
  if (_needsReload) {
    Start(ReloadGame(false));
  } else {
    CallIfSet(noReloadCallback);
  }
}

void GameLoadingSystem::ServerOnAccountMerged(AccountMergeOption mergeOption) {
  Start(ReloadGame(mergeOption == AccountMergeOption::KeepOther));
}

Task<> GameLoadingSystem::ReloadGame(bool needUpdateRemoteData) {
  BreadcrumbsLogger::Log("[GameLoadingSystem::ReloadGame] Reloading game...");
  co_await ReloadingView::ShowAsync();
  if (needUpdateRemoteData)
    co_await ServiceLocator::GetService<NakamaServerSystem>()->UpdateStateObjectsFromServer();
  _needsReload = false;
  co_await ReloadScenes();
  ReloadingView::Hide();
}

Task<> GameLoadingSystem::ReloadScenes() {
  UiPackage::UiSystem::RemoveAllScreens();
  co_await UnloadAllScenes();
  ServiceLocator::ReloadGame();
  co_await scenes::Load(Scenes::QEL_MAIN, scenes::Mode::Additive);
}

Task<> GameLoadingSystem::UnloadAllScenes() {
  co_await UnloadIfLoaded(Scenes::QEL_MAIN);
  co_await UnloadIfLoaded(Scenes::CITY);
}
