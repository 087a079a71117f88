/*
 * Runs each callback from a small coroutine that sleeps first, and hands back a subscription that
 * holds the task and stops it when it ends.
 */
#include "engine/async/timers.h"

#include "engine/async/waits.h"
#include "engine/base/logging.h"

namespace timers {
namespace {

Wait WaitOn(Clock clock, double seconds) {
  return clock == Clock::Real ? RealSeconds(seconds) : Seconds(seconds);
}

Task<> Once(Wait wait, std::function<void()> call) {
  co_await wait;
  call();
}

Task<> Repeat(Wait wait, std::function<void()> call) {
  for (;;) {
    // Each pass counts from the frame it woke in, so lateness is not caught up: with 0.04 s
    // frames, a 0.1 s period calls at 0.12, then at 0.24.
    co_await wait;
    Guarded(call);
  }
}

Subscription Hold(Task<> task) {
  return Subscription([task = std::move(task)] { task.Stop(); });
}

}  // namespace

Subscription After(double seconds, std::function<void()> call, Clock clock) {
  return Hold(Once(WaitOn(clock, seconds), std::move(call)));
}

Subscription AfterFrames(int frames, std::function<void()> call) {
  return Hold(Once(Frames(frames), std::move(call)));
}

Subscription Every(double seconds, std::function<void()> call, Clock clock) {
  return Hold(Repeat(WaitOn(clock, seconds), std::move(call)));
}

Subscription EveryFrame(std::function<void()> call) { return Hold(Repeat(NextFrame(), std::move(call))); }

}  // namespace timers
