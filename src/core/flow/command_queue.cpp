/*
 * Runs queued commands one after another as coroutines, polling each started command once a frame
 * until it reports that it has finished. A pass works through its own copy of the list, so adding
 * or removing commands meanwhile does not change what it visits. The gameplay queue wraps a plain
 * queue and keeps a second, typed list, through which it hands the level's objects to its commands
 * before a pass and takes them back afterwards.
 */
#include "core/flow/command_queue.h"

#include "core/logging/log.h"
#include "engine/engine.h"

namespace CommandQueue {
namespace {

template <class T>
void RemoveFirst(std::vector<T>& list, const T& item) {
  const auto found = std::ranges::find(list, item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

// Keeping null out here lets the other methods use each entry without a check.
void Queue::AddCommand(std::shared_ptr<Command> command) {
  if (command) _commands.push_back(std::move(command));
}

// Takes out one entry. A pass already under way may still give the command its turn.
void Queue::RemoveCommand(const std::shared_ptr<Command>& command) { RemoveFirst(_commands, command); }

bool Queue::Exists(const std::string& commandId) const {
  return std::ranges::any_of(_commands, [&](const auto& command) { return command->Id() == commandId; });
}

Task<> Queue::ProcessCommandsRoutine(std::function<void()> finishCallback, std::function<bool()> mayGoOn) {
  co_await ExecuteCommands(_commands, std::move(mayGoOn));
  if (finishCallback) finishCallback();
}

Task<> Queue::ProcessRandomCommandRoutine(std::function<void()> finishCallback) {
  std::vector<std::shared_ptr<Command>> candidates = _commands;
  std::erase_if(candidates, [](const auto& command) { return !command->CanExecute(); });
  // Which tooltip shows is a matter of looks: it draws from the cosmetic stream, so that how a seed plays
  // does not depend on which features have tooltips.
  if (!candidates.empty())
    co_await ExecuteCommand(candidates[size_t(rng::Cosmetic().Range(0, int(candidates.size())))]);
  // Also reached when no command could execute, so the caller is not left waiting.
  if (finishCallback) finishCallback();
}

Task<> Queue::ExecuteCommands(std::vector<std::shared_ptr<Command>> commandsToExecute,
                              std::function<bool()> mayGoOn) {
  // Commands of equal priority keep the order in which they were added.
  std::multimap<int, std::shared_ptr<Command>, std::greater<>> byPriority;
  // Priorities 1, 5 and 1 run as the second command, then the first, then the third.
  for (const auto& command : commandsToExecute) byPriority.emplace(command->Priority(), command);
  for (const auto& [priority, command] : byPriority) {
    if (mayGoOn && !mayGoOn()) co_await WaitUntil(mayGoOn);
    // Asked only now, since an earlier command may have changed the answer. A skipped command
    // stays queued for a later pass.
    if (!command->CanExecute()) continue;
    BreadcrumbsLogger::Log("[CommandQueue] Execute command - " + command->Id());
    co_await ExecuteCommand(command);
  }
}

Task<> Queue::ExecuteCommand(std::shared_ptr<Command> command) {
  command->Execute();
  co_await WaitUntilCommandFinishes(command);
  // One entry goes per run, so a command queued twice is still queued for its second turn. One
  // that is kept runs again in the next pass.
  if (command->ShouldDestroyAfterExecution()) {
    BreadcrumbsLogger::Log("[CommandQueue] Removing command - " + command->Id());
    RemoveCommand(command);
  }
  // Even a command that finishes inside Execute takes a frame, which keeps two commands from
  // starting in the same one.
  co_await NextFrame();
}

Task<> Queue::WaitUntilCommandFinishes(std::shared_ptr<Command> command) {
  while (!command->HasFinished()) co_await NextFrame();
}

void GamePlayCommand::SetDependencies(Ref<LevelSnapshot> levelSnapshot, Ref<LevelsBasedGameplay> gameplay) {
  _levelSnapshot = levelSnapshot;
  _gameplay = gameplay;
}

void GameplayCommandQueue::AddCommand(std::shared_ptr<GamePlayCommand> command) {
  if (!command) return;
  // A command that has run leaves the inner queue but stays in this list, so UnsetDependencies
  // still reaches it.
  _commands.push_back(command);
  _commandQueue.AddCommand(std::move(command));
}

void GameplayCommandQueue::RemoveCommand(const std::shared_ptr<GamePlayCommand>& command) {
  if (!command) return;
  command->UnsetDependencies();
  _commandQueue.RemoveCommand(command);
  RemoveFirst(_commands, command);
}

void GameplayCommandQueue::SetDependencies(Ref<LevelSnapshot> levelSnapshot,
                                           Ref<LevelsBasedGameplay> gameplay, Ref<Object> owner) {
  _owner = owner;
  for (const auto& command : _commands) command->SetDependencies(levelSnapshot, gameplay);
}

void GameplayCommandQueue::UnsetDependencies() { SetDependencies(nullptr, nullptr, nullptr); }

void GameplayCommandQueue::ExecuteCommandsRoutine(std::function<void()> finishCallback) {
  // A pass with nothing to run calls back at once, and the callback may unset the owner.
  const Ref<Object> owner = _owner;
  Task<> pass = _commandQueue.ProcessCommandsRoutine(std::move(finishCallback));
  if (owner) owner->Start(std::move(pass));
}

}  // namespace CommandQueue
