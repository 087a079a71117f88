#pragma once

#include <memory>

#include "core/flow/command.h"
#include "core/flow/command_queue.h"
#include "engine/base/global.h"

// A popup, or another step, that the main screen runs when it is shown.
// Switched off: the main screen that it is attached to.
class MainScreenCommand : public CommandQueue::Command {
 public:
  using Command::Command;
};

// The commands that wait for the main screen.
// Switched off: running them, and the queues other than the main one.
class MainScreenCommandQueue {
 public:
  static MainScreenCommandQueue& Main() { return Global<MainScreenCommandQueue>(); }

  void AddCommand(std::shared_ptr<MainScreenCommand> command) { _queue.AddCommand(std::move(command)); }

 private:
  CommandQueue::Queue _queue;
};
