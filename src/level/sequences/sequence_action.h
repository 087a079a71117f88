#pragma once

#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/object.h"

// A step that needs the current T. It is given null when that goes.
template <class T>
class IGameFlowInjectable {
 public:
  virtual ~IGameFlowInjectable() = default;
  virtual void Inject(Ref<T> dependency) = 0;
};

namespace _Game::Src::Flow {

// One step of what happens between the end of play and the way out of the level.
class SequenceAction {
 public:
  static constexpr int HighestPriority = 200;
  static constexpr int HighPriority = 100;
  static constexpr int DefaultPriority = 0;
  static constexpr int LowPriority = -100;
  static constexpr int LowestPriority = -200;

  explicit SequenceAction(int priority = DefaultPriority) : _priority(priority) {}
  virtual ~SequenceAction() = default;

  int Priority() const { return _priority; }
  virtual Task<> Execute() = 0;

 private:
  int _priority;
};

// Runs its steps one after the other: higher priorities first, equal ones in the order they were added.
class GameFlowSequence : public SequenceAction {
 public:
  const std::vector<std::shared_ptr<SequenceAction>>& Actions() const { return _actions; }
  void AddAction(std::shared_ptr<SequenceAction> action);
  void ClearSequence() { _actions.clear(); }
  template <class T>
  void RemoveActions() {
    std::erase_if(_actions, [](const auto& action) { return dynamic_cast<T*>(action.get()) != nullptr; });
  }

  Task<> Execute() override;

 private:
  std::vector<std::shared_ptr<SequenceAction>> _actions;
};

}  // namespace _Game::Src::Flow
