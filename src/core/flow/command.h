#pragma once

#include <string>

#include "engine/base/object.h"

namespace CommandQueue {

// A queued step. It decides for itself whether it may run and when it is done.
class Command : public Object {
 public:
  Command(std::string id, int priority) : _id(std::move(id)), _priority(priority) {}

  const std::string& Id() const { return _id; }
  // Higher runs first.
  int Priority() const { return _priority; }

  virtual bool CanExecute() { return true; }
  virtual bool IsExecuting() { return _hasStarted && !_hasFinished; }
  // Whether the queue drops the command once it has finished.
  virtual bool ShouldDestroyAfterExecution() { return true; }
  // Stops whatever the command started. The queue never calls it.
  virtual void Release() {}

  // Starts the command, or starts it again. It need not be in a queue.
  void Execute() {
    _hasFinished = false;
    _hasStarted = true;
    OnExecute();
  }
  bool HasStarted() const { return _hasStarted; }
  bool HasFinished() const { return _hasFinished; }
  void Finish() { _hasFinished = true; }

 protected:
  // Must lead to Finish on every path, at once or later: a queue waits for it without a time-out.
  virtual void OnExecute() = 0;
  // Makes the command as good as new.
  void Rearm() { _hasStarted = _hasFinished = false; }

 private:
  std::string _id;
  int _priority;
  bool _hasFinished = false;
  bool _hasStarted = false;
};

}  // namespace CommandQueue
