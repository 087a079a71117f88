/*
 * Runs coroutines as tasks whose status, error and waiters sit in a shared state that outlives the
 * coroutine's frame. A coroutine starts inside the call that creates it; from then on Resume
 * carries it from wait to wait and, once it has ended, resumes its waiters on the same stack. Stop
 * ends it early: a suspended frame is destroyed at once, while one still in use is parked until
 * FreeStopped finds it off the stack. Nothing here takes a lock, so tasks belong on one thread.
 */
#include "engine/async/task.h"

#include "engine/async/waits.h"
#include "engine/base/logging.h"

namespace detail {
namespace {

int liveCoroutines = 0;
std::vector<std::shared_ptr<TaskState>> stoppedOnStack;

}  // namespace

Promise<void>::Promise() : PromiseBase(std::make_shared<TaskState>()) {}

// Reports a failure from before the first suspension, which no Resume was there to report.
TaskState::~TaskState() { ReportUnseenFailure(); }

void TaskState::Begin(std::coroutine_handle<> coroutine) {
  _coroutine = coroutine;
  _executing = true;
  ++liveCoroutines;
}

void TaskState::CoroutineEnded() {
  _coroutine = nullptr;
  _executing = false;
  --liveCoroutines;
}

void TaskState::Succeed() {
  if (IsRunning()) _status = Status::Succeeded;
}

void TaskState::Fail(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const TaskStopped&) {
    if (IsRunning()) _status = Status::Stopped;
  } catch (...) {
    // Kept even if the task was stopped first: the status stays Stopped, yet the error can still
    // be logged.
    _error = error;
    if (IsRunning()) _status = Status::Failed;
  }
}

void TaskState::Stop() {
  if (!IsRunning()) return;
  _status = Status::Stopped;
  // Destroying the frame destroys the promise and its reference, so this one keeps the state alive
  // to the end of the call.
  const auto self = shared_from_this();
  // Whoever stops a task is often half way through tearing something down, so its waiters hear of it later.
  for (const auto& weakWaiter : std::exchange(_waiters, {})) {
    const auto waiter = weakWaiter.lock();
    if (waiter && waiter->IsRunning()) NextFrame().Schedule(*waiter);
  }
  if (!_coroutine) return;
  if (IsOnStack()) {
    stoppedOnStack.push_back(self);
  } else {
    _coroutine.destroy();
  }
}

// A task that awaits a running one counts too: the inner task may be using the outer one's locals.
bool TaskState::IsOnStack() const {
  const auto awaited = _awaited.lock();
  return _executing || (awaited && awaited->IsOnStack());
}

void TaskState::FreeStopped() {
  // The list is taken first because destroying a frame runs destructors that may stop more tasks
  // and add to it.
  for (auto& task : std::exchange(stoppedOnStack, {})) {
    if (task->IsOnStack()) {
      stoppedOnStack.push_back(std::move(task));
    } else if (task->_coroutine) {
      task->_coroutine.destroy();
    }
  }
}

void TaskState::SuspendOn(TaskState& awaited) {
  Suspend();
  _awaited = awaited.weak_from_this();
  awaited._waiters.push_back(weak_from_this());
}

void TaskState::Resume() {
  if (!IsRunning()) return;
  const auto self = shared_from_this();
  _awaited.reset();
  _executing = true;
  _coroutine.resume();
  if (!IsRunning()) {
    WakeWaiters();
    // Comes after the waiters, since one that rethrows the error marks it seen and so keeps it out
    // of the log.
    ReportUnseenFailure();
  }
  if (!stoppedOnStack.empty()) FreeStopped();
}

void TaskState::WakeWaiters() {
  for (const auto& weakWaiter : std::exchange(_waiters, {})) {
    if (const auto waiter = weakWaiter.lock()) waiter->Resume();
  }
}

void TaskState::ThrowUnlessSucceeded() {
  if (_status == Status::Succeeded) return;
  if (_status != Status::Failed) throw TaskStopped();
  _failureSeen = true;
  std::rethrow_exception(_error);
}

void TaskState::ReportUnseenFailure() {
  if (_error && !std::exchange(_failureSeen, true)) logging::Fault(_error);
}

void TaskState::RemoveHolder() {
  if (--_holders == 0) Stop();
}

int TaskState::LiveCount() { return liveCoroutines; }

}  // namespace detail

AnyTask::AnyTask(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {
  if (_state) _state->AddHolder();
}

AnyTask& AnyTask::operator=(AnyTask other) noexcept {
  _state.swap(other._state);
  return *this;
}

AnyTask::~AnyTask() {
  if (_state) _state->RemoveHolder();
}

bool AnyTask::Succeeded() const {
  return !_state || _state->GetStatus() == detail::TaskState::Status::Succeeded;
}

void AnyTask::Stop() const {
  if (_state) _state->Stop();
}

void AnyTask::await_resume() const {
  if (_state) _state->ThrowUnlessSucceeded();
}

bool TaskHandle::IsRunning() const {
  const auto state = _state.lock();
  return state && state->IsRunning();
}

void TaskHandle::Stop() const {
  if (const auto state = _state.lock()) state->Stop();
}

Task<> TaskHandle::Ended() const {
  // Shares the state without counting as a holder, and does not rethrow, so a failure still counts
  // as unseen.
  struct Ending {
    std::shared_ptr<detail::TaskState> task;

    bool await_ready() const { return !task || !task->IsRunning(); }
    void await_suspend(std::coroutine_handle<Task<>::promise_type> waiter) const {
      waiter.promise().state->SuspendOn(*task);
    }
    void await_resume() const {}
  };
  co_await Ending{_state.lock()};
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
  // The tasks run already, so awaiting them in order costs nothing: ones of 3, 1 and 2 seconds end
  // after 3. A failure is thrown when the loop reaches it; the list then goes, which stops tasks
  // with no other holder.
  for (const AnyTask& task : tasks) co_await task;
}
