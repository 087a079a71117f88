#pragma once

#include <functional>
#include <string>

#include "core/services/system.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

class Archive;

// Where the main scene's state machine starts.
enum class InitialState { Meta = 0, Gameplay = 1 };

// What loading asks of the interface, the art and the backend, which the app hands it at start. Each may be
// left empty.
struct GameLoadingRooms {
  // The loading cover: the share of its bar that is filled, and showing and hiding it around a reload.
  std::function<void(float)> showProgress;
  std::function<Task<>()> showCover;
  std::function<void()> hideCover;
  // Closes every screen before the scenes go.
  std::function<void()> closeScreens;
  // Prepares art that the levels need while the game loads.
  std::function<Task<>()> prepareArt;
  // Prepares the town's art before the frame that builds the town.
  std::function<Task<>()> prepareTown;
  // Calls back whenever the backend has merged this account with another; true if the other's data was kept.
  std::function<Subscription(std::function<void(bool keptOther)>)> onAccountMerged;
  // Reads the player's data from the backend again.
  std::function<Task<>()> readServerState;
};

// Brings the app from the base scene into the game, loads the city on request, and reloads the game when the
// player's data has changed underneath it.
class GameLoadingSystem : public AssetSystem, public Orvalis::IDisposableService {
 public:
  InitialState GetInitialState() const { return _initialState; }

  Task<> LoadCity();
  // The scene goes whether or not anybody waits for it.
  void UnloadCity();

  // The reload comes at the next change between the meta and a level.
  void SetNeedsToReload() { _needsReload = true; }
  // Reloads into `state` if a reload is due; otherwise calls back at once.
  void ReloadGameIfNeeded(InitialState state, const Action& noReloadCallback);

  void OnEnabled() override;
  void OnAllSystemsReady() override;
  void Dispose() override;
  void Fields(Archive& archive);
  void SetRooms(GameLoadingRooms rooms) { _rooms = std::move(rooms); }

 private:
  Task<> LoadShowingProgress(std::string scene, float floor, float ceiling);
  Task<> FirstTimeLoad();
  Task<> LoadMainScene();
  void ShowProgress(float progress) const;
  Task<> ReloadGame(bool needUpdateRemoteData);
  Task<> ReloadScenes();
  Task<> UnloadAllScenes();

  // The share of the loading bar that the main scene fills when the city follows.
  float _gameplayScenePercentage = 0.2f;
  bool _isConfigObtained = false;
  bool _needsReload = false;
  InitialState _initialState = InitialState::Meta;
  Subscription _accountMerged;
  GameLoadingRooms _rooms;
};
