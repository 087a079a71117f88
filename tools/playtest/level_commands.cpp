#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "engine/engine.h"
#include "engine/system/files.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/score/game_score_system.h"
#include "level/states/loading_states.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"
#include "ui/loading/reloading_view.h"

using Orvalis::ServiceLocator;

namespace {

template <class State>
bool IsAppIn() {
  const auto machine = scenes::Find<ComponentFSM::Fsm>();
  return machine && machine->CurrentState().template As<State>();
}

// From wherever the game is. A level that is open is dropped, and costs nothing.
void GoToMeta(Playtest& playtest) {
  playtest.RunUntil([] { return IsAppIn<AppState>(); }, "the main scene");
  if (LevelsBasedGameplay::Current() && !IsAppIn<UnloadingGameplayState>()) {
    LevelsBasedGameplay::RefundAttempt();
    scenes::Find<ComponentFSM::Fsm>()->ChangeState(scenes::Find<UnloadingGameplayState>());
  }
  playtest.RunUntil([] { return IsAppIn<MetaIdleState>() && !ReloadingView::IsCovering(); },
                    "the home screen");
}

void EnterLevel(Playtest& playtest, Arguments& arguments) {
  const int number = static_cast<int>(arguments.Number());
  if (number < 1) throw CommandError("levels count from 1");
  const std::string file = arguments.IsEmpty() ? "" : arguments.Rest();
  const std::optional<std::string> text = file.empty() ? std::nullopt : files::TryRead(file);
  if (!file.empty() && !text) throw CommandError("cannot read " + file);

  GoToMeta(playtest);
  PlayerProgressionData& progression = PlayerData::Current().GetPlayerProgressionData();
  progression.SetLevel(number);
  // At once rather than at the next periodic save, as a player's progress is; the server hears of the jump
  // only after a write of the profile of its own.
  PlayerData::Current().SaveToFileLater();
  if (text) {
    const auto shipped = progression.PlayLevelInfo().definition;
    const std::string name = shipped ? shipped->Name() : LevelDefinition::NameOfFile(file);
    progression.ReplacePlayLevel(LevelDefinition::Deserialize(*text, name));
  }

  // Behind the loading cover, as a player enters a level from the home screen; it is there at once, so that
  // the town has no frames more than without it.
  const auto meta = scenes::Find<MetaIdleState>();
  const auto home = meta ? meta->MainScreenController().As<CityMainScreenController>() : nullptr;
  if (!home) throw CommandError("the home screen has no controller");
  home->StartLevel(false);
  playtest.RunUntil([] { return !IsAppIn<MetaIdleState>(); }, "the level to load");
  playtest.RunUntil(
      [] { return GameplayStateVariable::Current() >= GameplayState::Playing || IsAppIn<MetaIdleState>(); },
      "the level to start");
  if (IsAppIn<MetaIdleState>()) throw CommandError(fmt::format("level {} cannot be played", number));
}

void DescribeLevel(Json& state) {
  state.Set("gameplay", ToString(GameplayStateVariable::Current()));
  const auto gameplay = LevelsBasedGameplay::Current();
  const bool inLevel = gameplay && gameplay->CurrentLevel();
  state.Set("moves", inLevel ? LevelSnapshot::Get().RemainingMoves() : 0);
  state.Set("score", inLevel ? ServiceLocator::GetService<GameScoreSystem>()->CurrentScore().Value() : 0);
  state.Set("orb", inLevel ? LevelSnapshot::Get().OrbValue().Value() : 0);

  Json& goals = state.Set("goals", Json::Array());
  if (!inLevel) return;
  for (const auto& goal : gameplay->GetGoalsSystem().CurrentGoals()) {
    goals.Add(Json::Object({{"key", goal->GetGoalKey()}, {"left", goal->Amount()}}));
  }
}

}  // namespace

void AddLevelCommands(Playtest& playtest) {
  playtest.AddCommand("level", [&playtest](Arguments& arguments, Json&) { EnterLevel(playtest, arguments); });
  playtest.AddCondition("state", [](Arguments& arguments) {
    return [name = arguments.Word()] { return ToString(GameplayStateVariable::Current()) == name; };
  });
  playtest.AddState(DescribeLevel);
}
