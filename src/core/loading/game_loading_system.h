#pragma once

#include <string>

#include "core/services/system.h"
#include "engine/async/event.h"
#include "engine/async/task.h"

class Archive;

namespace Halvex::Nakama::Server {
enum class AccountMergeOption;
}

// Where the main scene's state machine starts.
enum class InitialState { Meta = 0, Gameplay = 1 };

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

 private:
  Task<> FirstTimeLoad();
  Task<> LoadMainScene();
  void ServerOnAccountMerged(Halvex::Nakama::Server::AccountMergeOption mergeOption);
  Task<> ReloadGame(bool needUpdateRemoteData);
  Task<> ReloadScenes();
  Task<> UnloadAllScenes();

  // The share of the loading bar that the main scene fills when the city follows.
  float _gameplayScenePercentage = 0.2f;
  bool _isConfigObtained = false;
  bool _needsReload = false;
  InitialState _initialState = InitialState::Meta;
  Subscription _accountMerged;
};
