/*
 * Builds the app's state machine and starts it. Build makes the states and joins them by named
 * transitions, and OnStarted picks the entry state. From there a level runs through loading, goals
 * and play, then leaves by way of unloading to the meta state, or by retry back to the goals.
 */
#include "level/states/main_scene.h"

#include "core/loading/game_loading_system.h"
#include "core/localization/script_localization.h"
#include "core/logging/log.h"
#include "core/logging/test_channel.h"
#include "core/logging/type_name.h"
#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "engine/engine.h"
#include "level/states/loading_states.h"
#include "level/states/playing_states.h"
#include "level/states/show_goals_state.h"

namespace {

// Gives the state a child node of its own, named after its type, under the machine's node.
template <class State>
State& AddState(Node& machine) {
  return machine.AddChild(TypeName(typeid(State))).Add<State>();
}

}  // namespace

void Main::SetupTimeUtilsLanguage() {
  auto& units = Halvex::Oskerle::Utils::TimeUtils::Units();
  units.DaysLocalized = ScriptLocalization::ID_TIME_DAYS_UNIT();
  // Singular and plural days share one text.
  units.DayLocalized = units.DaysLocalized;
  units.HourLocalized = ScriptLocalization::ID_TIME_HOURS_UNIT();
  units.MinLocalized = ScriptLocalization::ID_TIME_MINUTES_UNIT();
  units.SecLocalized = ScriptLocalization::ID_TIME_SECONDS_UNIT();
}

void Main::Build(Node& root) {
  _fsm = root.Add<ComponentFSM::Fsm>();
  // The states are made before any link, because AddTransition takes its target by reference.
  auto& meta = AddState<MetaIdleState>(root);
  auto& loading = AddState<GameplayLoadingState>(root);
  auto& showGoals = AddState<ShowGoalsState>(root);
  auto& playing = AddState<PlayingState>(root);
  auto& won = AddState<LevelCompletedState>(root);
  auto& lost = AddState<LoseLevelState>(root);
  auto& retry = AddState<RetryState>(root);
  auto& unloading = AddState<UnloadingGameplayState>(root);

  // These numbers are the keys that OnStarted passes to StartFsm, so a new InitialState value
  // needs an entry here as well.
  _fsm->AddInitialState(static_cast<int>(InitialState::Meta), meta);
  _fsm->AddInitialState(static_cast<int>(InitialState::Gameplay), loading);

  meta.AddTransition(MetaIdleState::TRANSITION_PLAY, loading);
  loading.AddTransition(GameplayLoadingState::OnShowGoals, showGoals);
  // A failed load also goes through unloading, since the gameplay object has been made by then and
  // must be destroyed.
  loading.AddTransition(GameplayLoadingState::OnLoadFailed, unloading);
  showGoals.AddTransition(ShowGoalsState::OnStartPlaying, playing);
  playing.AddTransition(PlayingState::TransitionWinLevel, won);
  playing.AddTransition(PlayingState::TransitionLoseLevel, lost);
  playing.AddTransition(PlayingState::TransitionRetryLevel, retry);
  playing.AddTransition(PlayingState::TransitionQuit, unloading);
  won.AddTransition(LevelCompletedState::LevelWon, unloading);
  // An accepted offer goes straight back to play, with the board kept and no goals shown. A retry
  // instead passes through showGoals, so the presentation runs again.
  lost.AddTransition(LoseLevelState::TransitionEgpLevel, playing);
  lost.AddTransition(LoseLevelState::TransitionRetryLevel, retry);
  lost.AddTransition(LoseLevelState::TransitionFailLevel, unloading);
  retry.AddTransition(RetryState::StartGameplay, showGoals);
  unloading.AddTransition(UnloadingGameplayState::ON_TRANSITION_END, meta);
}

void Main::OnCreated() {
  logging::Info("Time since startup: {}", frame::RealTime());
  // A reload may have taken the last main scene away in the middle of a level.
  GameplayStateVariable::Set(GameplayState::None);
}

void Main::OnActivated() {
  BreadcrumbsLogger::SetCrashlyticsKey("MemoryWarningReceived", "False");
  BreadcrumbsLogger::SetCrashlyticsKey("DebugBuild", test_channel::IsOn() ? "True" : "False");
  SetupTimeUtilsLanguage();
}

void Main::OnStarted() {
  // Runs after Build has registered the states.
  _fsm->StartFsm(
      static_cast<int>(Orvalis::ServiceLocator::GetService<GameLoadingSystem>()->GetInitialState()));
}

void BuildMainScene(Node& root) {
  root.AddChild("Main", [](Node& node) { node.Add<Main>().Build(node); });
}
