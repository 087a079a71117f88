#include "core/loading/game_loading_system.h"

#include "core/config/ab_cohort.h"
#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/tuning.h"
#include "core/utils/layers.h"
#include "engine/engine.h"

using Orvalis::ServiceLocator;

namespace {

// A new player goes straight into the first level.
bool CanSkipMeta() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() == 1; }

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
  if (_rooms.onAccountMerged) {
    _accountMerged = _rooms.onAccountMerged([this](bool keptOther) { Start(ReloadGame(keptOther)); });
  }
  Start(FirstTimeLoad());
  if (_rooms.prepareArt) Start(_rooms.prepareArt());
}

void GameLoadingSystem::Dispose() {
  _accountMerged.Dispose();
  StopTasks();
}

// The A/B cohort picks the sheets' rows, so the game gives it a moment to arrive.
Task<> GameLoadingSystem::FirstTimeLoad() {
  const Subscription reported = ab_cohort::OnKnown().Subscribe([this] { _isConfigObtained = true; });
  const double deadline = frame::Time() + ServiceLocator::GetService<GameSettings>()->ConfingWaitingTimeout();
  while (!_isConfigObtained && frame::Time() < deadline) co_await NextFrame();
  co_await LoadMainScene();
}

Task<> GameLoadingSystem::LoadMainScene() {
  const bool skipMeta = CanSkipMeta();
  ShowProgress(0);
  _initialState = skipMeta ? InitialState::Gameplay : InitialState::Meta;
  co_await LoadShowingProgress(Scenes::QEL_MAIN, 0, skipMeta ? 1 : _gameplayScenePercentage);
}

Task<> GameLoadingSystem::LoadCity() {
  if (_rooms.prepareTown) co_await _rooms.prepareTown();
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

void GameLoadingSystem::ShowProgress(float progress) const {
  if (_rooms.showProgress) _rooms.showProgress(progress);
}

// Loads a scene beside the others, with the loading bar kept between `floor` and `ceiling`.
Task<> GameLoadingSystem::LoadShowingProgress(std::string scene, float floor, float ceiling) {
  const Task<> load = scenes::Load(scene, scenes::Mode::Additive);
  while (load.IsRunning()) {
    ShowProgress(math::Clamp(scenes::LoadProgress(scene), floor, ceiling));
    co_await NextFrame();
  }
  ShowProgress(ceiling);
}

Task<> GameLoadingSystem::ReloadGame(bool needUpdateRemoteData) {
  BreadcrumbsLogger::Log("[GameLoadingSystem::ReloadGame] Reloading game...");
  if (_rooms.showCover) co_await _rooms.showCover();
  if (needUpdateRemoteData && _rooms.readServerState) co_await _rooms.readServerState();
  _needsReload = false;
  co_await ReloadScenes();
  if (_rooms.hideCover) _rooms.hideCover();
}

Task<> GameLoadingSystem::ReloadScenes() {
  if (_rooms.closeScreens) _rooms.closeScreens();
  co_await UnloadAllScenes();
  ServiceLocator::ReloadGame();
  co_await scenes::Load(Scenes::QEL_MAIN, scenes::Mode::Additive);
}

Task<> GameLoadingSystem::UnloadAllScenes() {
  co_await UnloadIfLoaded(Scenes::QEL_MAIN);
  co_await UnloadIfLoaded(Scenes::CITY);
}
