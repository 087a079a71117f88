#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/object.h"

// Thrown at a co_await whose task was stopped. Left uncaught it quietly stops the waiter too.
struct TaskStopped : std::exception {
  const char* what() const noexcept override { return "the awaited task was stopped"; }
};

namespace detail {

// What a task's handles, its coroutine and its waiters share.
class TaskState : public std::enable_shared_from_this<TaskState> {
 public:
  enum class Status { Running, Succeeded, Failed, Stopped };

  TaskState() = default;
  TaskState(const TaskState&) = delete;
  ~TaskState();

  Status GetStatus() const { return _status; }
  bool IsRunning() const { return _status == Status::Running; }
  void Stop();
  // Called by an awaiter as the coroutine goes to sleep, and by whoever wakes it.
  void Suspend() { _executing = false; }
  void SuspendOn(TaskState& awaited);
  void Resume();
  // Throws what the task failed with, or TaskStopped.
  void ThrowUnlessSucceeded();
  void ReportUnseenFailure();

  void Begin(std::coroutine_handle<> coroutine);
  void Succeed();
  void Fail(std::exception_ptr error);
  void CoroutineEnded();
  void WakeWaiters();

  void AddHolder() { ++_holders; }
  void RemoveHolder();
  static int LiveCount();
  // Frees the coroutines that were stopped from within themselves.
  static void FreeStopped();

 private:
  bool IsOnStack() const;

  std::coroutine_handle<> _coroutine;
  Status _status = Status::Running;
  bool _executing = false;
  bool _failureSeen = false;
  int _holders = 0;
  std::exception_ptr _error;
  std::weak_ptr<TaskState> _awaited;
  std::vector<std::weak_ptr<TaskState>> _waiters;
};

template <class T>
struct TaskStateWith : TaskState {
  std::optional<T> value;
};
template <class T>
using StateFor = std::conditional_t<std::is_void_v<T>, TaskState, TaskStateWith<T>>;

struct PromiseBase {
  explicit PromiseBase(std::shared_ptr<TaskState> shared) : state(std::move(shared)) {}
  ~PromiseBase() { state->CoroutineEnded(); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->Fail(std::current_exception()); }

  std::shared_ptr<TaskState> state;
};

template <class T>
struct Promise : PromiseBase {
  Promise() : PromiseBase(std::make_shared<TaskStateWith<T>>()) {}
  void return_value(T value) {
    static_cast<TaskStateWith<T>&>(*state).value.emplace(std::move(value));
    state->Succeed();
  }
};
template <>
struct Promise<void> : PromiseBase {
  Promise();
  void return_void() { state->Succeed(); }
};

}  // namespace detail

// A Task of any result type. Copies share the task, and dropping the last one stops it.
class [[nodiscard]] AnyTask {
 public:
  // A task that is already done.
  AnyTask() = default;
  explicit AnyTask(std::shared_ptr<detail::TaskState> state);
  AnyTask(const AnyTask& other) : AnyTask(other._state) {}
  AnyTask(AnyTask&& other) noexcept = default;
  AnyTask& operator=(AnyTask other) noexcept;
  ~AnyTask();

  bool IsRunning() const { return _state && _state->IsRunning(); }
  bool IsDone() const { return !IsRunning(); }
  bool Succeeded() const;
  void Stop() const;

  bool await_ready() const { return IsDone(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiter) const {
    waiter.promise().state->SuspendOn(*_state);
  }
  void await_resume() const;

 protected:
  friend class Object;
  friend class TaskHandle;
  std::shared_ptr<detail::TaskState> _state;
};

// A routine that spans frames: a coroutine that runs at once to its first wait. Await it, keep it in a
// member, or give it to an owner with Start(...); a task that nobody holds is stopped. It takes its arguments
// by value, and a capturing lambda is never itself a coroutine. What it throws reaches its waiters, or is
// logged as a fault when it has none. Waiters go on inside the call that finishes the task.
template <class T = void>
class [[nodiscard]] Task : public AnyTask {
 public:
  using AnyTask::AnyTask;

  struct promise_type : detail::Promise<T> {
    promise_type() {}
    Task get_return_object() {
      this->state->Begin(std::coroutine_handle<promise_type>::from_promise(*this));
      return Task(this->state);
    }
  };

  // Of a task that is done; throws what it threw.
  T Result() const {
    AnyTask::await_resume();
    if constexpr (!std::is_void_v<T>) {
      if (!_state) throw TaskStopped();
      return static_cast<detail::TaskStateWith<T>&>(*_state).value.value();
    }
  }
  T await_resume() const { return Result(); }
};

// Stops or watches a started task without keeping it alive.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(const AnyTask& task) : _state(task._state) {}

  bool IsRunning() const;
  void Stop() const;
  // Waits until the task has ended, however it ends.
  Task<> Ended() const;

 private:
  std::weak_ptr<detail::TaskState> _state;
};

// A task that is finished from outside, to await a callback. Copies share it, so capture one by value:
//   Completion<> closed;
//   screen->SetOnClosed([closed] { closed.Complete(); });
//   co_await closed;
// Only the first Complete or Fail counts.
template <class T = void>
class Completion : public Task<T> {
 public:
  Completion() : Task<T>(std::make_shared<detail::StateFor<T>>()) {}

  template <class... Value>
  void Complete(Value&&... value) const {
    const auto state = this->_state;
    if (!state->IsRunning()) return;
    if constexpr (!std::is_void_v<T>) {
      static_cast<detail::TaskStateWith<T>&>(*state).value.emplace(std::forward<Value>(value)...);
    }
    state->Succeed();
    state->WakeWaiters();
  }

  void Fail(std::exception_ptr error) const {
    const auto state = this->_state;
    if (!state->IsRunning()) return;
    state->Fail(std::move(error));
    state->WakeWaiters();
  }
};

// Waits for every one of tasks that are already running side by side.
Task<> WhenAll(std::vector<AnyTask> tasks);
