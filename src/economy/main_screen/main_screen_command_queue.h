#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/flow/command.h"
#include "core/flow/command_queue.h"
#include "core/transactions/transaction_info.h"
#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/base/global.h"

class MainScreen;

// A popup, or another step, that the main screen runs when it is shown.
class MainScreenCommand : public CommandQueue::Command {
 public:
  using Command::Command;

  // Null while no main screen is attached.
  Ref<MainScreen> GetMainScreen() const { return _mainScreen; }
  void SetMainScreen(Ref<MainScreen> screen);
  void UnsetMainScreen();

 protected:
  virtual void OnMainScreenSet() {}
  virtual void OnMainScreenUnSet() {}

 private:
  Ref<MainScreen> _mainScreen;
};

// Grants rewards, and finishes when they have flown to their counters.
class MainScreenAnimateRewardCommand : public MainScreenCommand {
 public:
  MainScreenAnimateRewardCommand(std::vector<RewardDefinition> rewards, TransactionInfo info, std::string id,
                                 int priority);

 private:
  void OnExecute() override;

  std::vector<RewardDefinition> _rewardDefinitions;
  TransactionInfo _info;
};

class IdleMainScreenCommandQueue;

// The commands that wait for the main screen. The queues outlive it, and take commands while it is away.
class MainScreenCommandQueue {
 public:
  static MainScreenCommandQueue& Main();
  static IdleMainScreenCommandQueue& Idle();
  static MainScreenCommandQueue& EventsTooltips();
  static MainScreenCommandQueue& ShopTooltips();

  virtual ~MainScreenCommandQueue() = default;

  void AddCommand(std::shared_ptr<MainScreenCommand> command);
  void RemoveCommand(const std::shared_ptr<MainScreenCommand>& command);
  // A command that has run and been dropped no longer exists, but still counts for HasCommands.
  bool Exists(const std::string& id) const { return _commandQueue.Exists(id); }
  bool HasCommands() const { return !_commands.empty(); }
  void Clear() { _commandQueue.Clear(); }
  Task<> ExecuteCommandsRoutine(Action finishCallback = nullptr);
  // As ExecuteCommandsRoutine, but each popup waits until the player is free on the main screen (see
  // MainScreen::IsFreeForPopups).
  Task<> ExecuteCommandsWhenFree(Ref<MainScreen> host, Action finishCallback = nullptr);
  Task<> ExecuteRandomCommand(Action finishCallback = nullptr);

  virtual void SetMainScreen(Ref<MainScreen> screen);
  virtual void UnsetMainScreen();

 protected:
  Ref<MainScreen> _mainScreen;

 private:
  CommandQueue::Queue _commandQueue;
  std::vector<std::shared_ptr<MainScreenCommand>> _commands;
};

// Runs after the main queue, and again each time the player comes back to the main screen.
class IdleMainScreenCommandQueue : public MainScreenCommandQueue {
 public:
  void SetMainScreen(Ref<MainScreen> screen) override;
  void UnsetMainScreen() override;
  void MainCommandQueueFinishes();

 private:
  void TryToExecuteCommandQueue(float delay);
  Task<> CommandsRoutine(float delay);

  Subscription _activations;
  TaskHandle _commandsRoutine;
  bool _isReady = false;
};
