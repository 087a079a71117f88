#pragma once

#include <memory>

#include "engine/async/task.h"
#include "level/states/app_state.h"

class HomeScreen;

// Between levels: the home screen and the city.
class MetaIdleState : public AppState {
 public:
  static constexpr char TRANSITION_PLAY[] = "play";

  MetaIdleState();
  ~MetaIdleState() override;

  // Null until the state is first entered, and without a maker of the home screen.
  Ref<HomeScreen> MainScreenController() const;
  void OnDestroyed() override;

 private:
  void OnEnter() override;
  void OnExit() override;
  void LoadMeta();
  void GoToGamePlay() { Leave(TRANSITION_PLAY); }

  std::unique_ptr<HomeScreen> _mainScreenController;
};

// Makes the gameplay object and has it load the player's level.
class GameplayLoadingState : public GameplayStateBase {
 public:
  static constexpr char OnShowGoals[] = "OnShowGoals";
  static constexpr char OnLoadFailed[] = "OnLoadFailed";

 private:
  void OnEnter() override;
  void OnExit() override;
  void LoadGamePlay();
  Task<> InitOncePiecesAreMade();
  void InitGameplay();
  void FinishState();
};

// Destroys the gameplay object behind the loading view.
class UnloadingGameplayState : public GameplayStateBase {
 public:
  static constexpr char ON_TRANSITION_END[] = "on_transition_end";

 private:
  void OnEnter() override;
  Task<> UnloadOnceCovered();
  void UnloadGameplay();
};
