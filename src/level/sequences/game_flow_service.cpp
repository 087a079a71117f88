/*
 * Builds the step lists for a won and a lost level and runs them. AddAction keeps a list sorted
 * from high to low priority, and Execute awaits its steps one after another.
 */
#include "level/sequences/game_flow_service.h"

#include "level/sequences/level_end_actions.h"

namespace _Game::Src::Flow {

void GameFlowSequence::AddAction(std::shared_ptr<SequenceAction> action) {
  // Equal priorities keep the order in which they were added, which the won sequence relies on.
  // Adding 5 to 10, 5, 1 puts it before the 1.
  const auto runsLater = [&](const auto& other) { return other->Priority() < action->Priority(); };
  const auto place = std::ranges::find_if(_actions, runsLater);
  _actions.insert(place, std::move(action));
}

Task<> GameFlowSequence::Execute() {
  // Iterates over a copy, so a step added while the run is suspended cannot upset the loop; it
  // joins the next run.
  const auto steps = _actions;
  for (const auto& step : steps) co_await step->Execute();
}

}  // namespace _Game::Src::Flow

void _Game::Src::Services::GameFlowService::OnAllSystemsReady() {
  AddSequence(std::make_unique<LevelWonSequence>());
  AddSequence(std::make_unique<LevelLooseSequence>());
}

LevelWonSequence::LevelWonSequence() {
  AddAction(std::make_shared<DisableGameplayInputAction>());
  AddAction(std::make_shared<OpenCelebrationScreenAction>());
  AddAction(std::make_shared<TryShowFSAction>(FSType::AfterLevelCompleted));
  AddAction(std::make_shared<OpenWinScreenAction>());
  AddAction(std::make_shared<HideWinScreenAction>());
}

LevelLooseSequence::LevelLooseSequence() {
  AddAction(std::make_shared<ResetLooseEffectFactor>(HighPriority + 10));
  AddAction(std::make_shared<DisableGameplayInputAction>(HighPriority + 5));
  AddAction(std::make_shared<ShowLevelLooseEffectAction>(HighPriority));
}
