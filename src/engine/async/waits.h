#pragma once

#include <chrono>
#include <coroutine>
#include <functional>

#include "engine/async/task.h"

// Something for a task to co_await; made by the functions below.
struct [[nodiscard]] Wait {
  enum class Kind { Frames, Seconds, RealSeconds, PhysicsStep, EndOfFrame, Condition };

  Kind kind = Kind::Frames;
  double amount = 0;
  std::function<bool()> condition;

  bool await_ready() const { return kind == Kind::Condition && condition(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiter) const {
    Schedule(*waiter.promise().state);
  }
  void await_resume() const {}

  void Schedule(detail::TaskState& task) const;
};

// These go on in a later frame, after its OnFrame hooks; 0 seconds is the next frame.
Wait NextFrame();
Wait Frames(int count);
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
// After the next physics step's contacts.
Wait NextPhysicsStep();
// After this frame is drawn.
Wait EndOfFrame();
// Goes on at once if the condition holds already; else tests it once a frame.
Wait WaitUntil(std::function<bool()> condition);
Wait WaitWhile(std::function<bool()> condition);

// Calls `step` until it answers that nothing is left, over as many frames as it takes: each frame calls it
// for `perFrame` of the machine's time, and at least once. For work that would stall one frame if it were
// done all at once.
Task<> SpreadOverFrames(std::function<bool()> step, std::chrono::microseconds perFrame);
