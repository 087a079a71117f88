/*
 * Puts tasks to sleep and wakes them from hooks on the frame's phases. A co_await on a Wait calls
 * Schedule, which files a Sleeper in the queue of the matching phase; that queue's tick later
 * tests it and resumes the task. Sleepers refer to their tasks weakly, so a stopped or dropped
 * task just falls out of its queue.
 */
#include "engine/async/waits.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"

namespace {

// Keeps a wait of n frames' worth of seconds from taking n + 1 through rounding.
constexpr double kTimeSlack = 1e-6;

struct Sleeper {
  std::weak_ptr<detail::TaskState> task;
  Wait::Kind kind;
  int64_t firstFrame;
  double wakeTime;
  std::function<bool()> condition;

  bool IsDue() const {
    if (frame::Count() < firstFrame) return false;
    switch (kind) {
      case Wait::Kind::Seconds: return frame::Time() >= wakeTime - kTimeSlack;
      case Wait::Kind::RealSeconds: return frame::RealTime() >= wakeTime - kTimeSlack;
      case Wait::Kind::Condition: return condition();
      default: return true;
    }
  }
};

// The tasks that wake in one phase, in the order they went to sleep.
class SleeperQueue {
 public:
  explicit SleeperQueue(Phase phase) : _tick(frame::On(phase, [this] { WakeDue(); })) {}

  void Add(Sleeper sleeper) { _arrivals.push_back(std::move(sleeper)); }

 private:
  void WakeDue() {
    // Tasks resumed below may sleep again through Add, which writes to _arrivals, so the loop's
    // vector does not grow under it and a new sleeper waits for the phase's next run.
    std::ranges::move(_arrivals, std::back_inserter(_sleepers));
    _arrivals.clear();
    for (Sleeper& sleeper : _sleepers) {
      if (!StillSleeps(sleeper)) sleeper.task.reset();
    }
    std::erase_if(_sleepers, [](const Sleeper& sleeper) { return sleeper.task.expired(); });
  }

  static bool StillSleeps(const Sleeper& sleeper) {
    const auto task = sleeper.task.lock();
    if (!task || !task->IsRunning()) return false;
    try {
      if (!sleeper.IsDue()) return true;
    } catch (...) {
      logging::Fault(std::current_exception());
      // The Resume below then returns at once, as the task no longer runs.
      task->Stop();
    }
    task->Resume();
    return false;
  }

  std::vector<Sleeper> _sleepers;
  std::vector<Sleeper> _arrivals;
  // Declared last, so that it goes before the vectors its hook uses.
  Subscription _tick;
};

struct Scheduler {
  SleeperQueue afterPhysics{Phase::AfterPhysics};
  SleeperQueue eachFrame{Phase::Tasks};
  SleeperQueue endOfFrame{Phase::EndOfFrame};
};

}  // namespace

void Wait::Schedule(detail::TaskState& task) const {
  task.Suspend();
  Scheduler& scheduler = Global<Scheduler>();
  Sleeper sleeper{task.weak_from_this(), kind, 0, 0, condition};
  if (kind == Kind::PhysicsStep) return scheduler.afterPhysics.Add(std::move(sleeper));
  if (kind == Kind::EndOfFrame) return scheduler.endOfFrame.Add(std::move(sleeper));
  // Asked in frame 100, Frames(3) is due in 103, while Frames(0) and Seconds(0) are both held back
  // to 101.
  sleeper.firstFrame = frame::Count() + (kind == Kind::Frames ? std::max<int64_t>(int64_t(amount), 1) : 1);
  sleeper.wakeTime = amount + (kind == Kind::RealSeconds ? frame::RealTime() : frame::Time());
  scheduler.eachFrame.Add(std::move(sleeper));
}

Wait NextFrame() { return Frames(1); }
Wait Frames(int count) { return {Wait::Kind::Frames, double(count)}; }
Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }
Wait RealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

Wait WaitWhile(std::function<bool()> condition) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

Task<> SpreadOverFrames(std::function<bool()> step, std::chrono::microseconds perFrame) {
  for (;;) {
    const auto frameEnd = std::chrono::steady_clock::now() + perFrame;
    // The clock is read between steps, so a step is not cut short: with 2000 microseconds a frame
    // and steps of 700, the third starts at 1400 and the pass ends at 2100.
    do {
      if (!step()) co_return;
    } while (std::chrono::steady_clock::now() < frameEnd);
    co_await NextFrame();
  }
}
