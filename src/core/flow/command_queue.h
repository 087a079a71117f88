#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/command.h"
#include "engine/async/task.h"

class LevelSnapshot;
class LevelsBasedGameplay;

namespace CommandQueue {

// Runs commands one after another across frames. It shares them with whoever added them, and must outlive
// its passes.
class Queue {
 public:
  // Null is ignored; a command added twice is queued twice.
  void AddCommand(std::shared_ptr<Command> command);
  void RemoveCommand(const std::shared_ptr<Command>& command);
  void Clear() { _commands.clear(); }
  bool Exists(const std::string& commandId) const;

  // Runs, by descending priority, those of the commands queued now that can execute when their turn comes.
  // With `mayGoOn`, each turn first waits, frame by frame, until it holds.
  Task<> ProcessCommandsRoutine(std::function<void()> finishCallback = nullptr,
                                std::function<bool()> mayGoOn = nullptr);
  // Runs one command, picked at random from those that can execute.
  Task<> ProcessRandomCommandRoutine(std::function<void()> finishCallback = nullptr);

 private:
  Task<> ExecuteCommands(std::vector<std::shared_ptr<Command>> commandsToExecute,
                         std::function<bool()> mayGoOn);
  Task<> ExecuteCommand(std::shared_ptr<Command> command);
  static Task<> WaitUntilCommandFinishes(std::shared_ptr<Command> command);

  std::vector<std::shared_ptr<Command>> _commands;
};

// A command that runs at the start of a level.
class GamePlayCommand : public Command {
 public:
  explicit GamePlayCommand(std::string id) : Command(std::move(id), 1) {}

  void SetDependencies(Ref<LevelSnapshot> levelSnapshot, Ref<LevelsBasedGameplay> gameplay);
  void UnsetDependencies() { SetDependencies(nullptr, nullptr); }

  // Null outside the level's presentation.
  Ref<LevelSnapshot> GetLevelSnapshot() const { return _levelSnapshot; }
  Ref<LevelsBasedGameplay> Gameplay() const { return _gameplay; }

 private:
  Ref<LevelSnapshot> _levelSnapshot;
  Ref<LevelsBasedGameplay> _gameplay;
};

// The steps that features want run while a level presents its goals. There is one:
// Global<CommandQueue::GameplayCommandQueue>().
class GameplayCommandQueue {
 public:
  void AddCommand(std::shared_ptr<GamePlayCommand> command);
  void RemoveCommand(const std::shared_ptr<GamePlayCommand>& command);

  // `owner` hosts the pass, which stops with it.
  void SetDependencies(Ref<LevelSnapshot> levelSnapshot, Ref<LevelsBasedGameplay> gameplay,
                       Ref<Object> owner);
  void UnsetDependencies();
  // Only between SetDependencies and UnsetDependencies.
  void ExecuteCommandsRoutine(std::function<void()> finishCallback);

 private:
  Queue _commandQueue;
  std::vector<std::shared_ptr<GamePlayCommand>> _commands;
  Ref<Object> _owner;
};

}  // namespace CommandQueue
