#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/subscription.h"

// What happens in a frame, in order. Handlers of one phase run in the order they were added.
enum class Phase {
  Input,            // the queued touches and keys become this frame's
  Pointers,         // the interface reacts to them
  PhysicsStep,      // these four repeat for each due step: OnPhysicsStep,
  PhysicsSolve,     //   the solver,
  PhysicsContacts,  //   contacts and triggers,
  AfterPhysics,     //   and the tasks that waited for a step
  Frame,            // OnStarted, then OnFrame
  Tasks,            // tasks and timers
  Animation,        // animators and tweens
  LateFrame,        // OnLateFrame
  Layout,
  Effects,     // particles, trails, culling, sound: runs whether or not the frame is drawn
  BeforeDraw,  // only in a frame that is drawn; changes no game state
  EndOfFrame,
  Destroy,
  Count
};

// The frame's clocks. "Scaled" time obeys the time scale, "real" time does not.
namespace frame {

inline constexpr float kPhysicsStep = 0.02f;

// Scaled seconds since the last frame; inside a physics step, the step's length.
float Delta();
float RealDelta();
// Scaled seconds since the start; inside a physics step, the step's time.
double Time();
double RealTime();
int64_t Count();
// The machine's seconds that this frame has taken so far.
double WorkSeconds();
// How far the frame is from the last physics step to the next, from 0 to 1.
float PhysicsBlend();
bool InPhysicsStep();

float TimeScale();
void SetTimeScale(float scale);
// Says that something moves fast in this frame: a touch or key, a tween or clip that plays once, a burst of
// particles, a falling body, a camera on its way. A window that has heard of nothing such for a while draws
// fewer frames: what is left, slow endless motion such as a walk or a pulse, looks the same at that rate.
void MarkLively();
// Real seconds since the last frame that was marked lively.
double SecondsSinceLively();
// Whether nothing has been marked lively for a while: what still moves is slow endless motion, which a window
// draws at a calm rate, and only where it changed.
bool IsCalm();
int TargetRate();
void SetTargetRate(int framesPerSecond);

// For the engine's own modules. Game code uses component hooks, tasks and timers.
Subscription On(Phase phase, std::function<void()> handler);

}  // namespace frame

// The device's calendar clock: it starts at --now, if that is given, and moves with real time.
namespace wall_clock {

double UnixSeconds();
// Seconds to add to UTC for the device's time zone: --zone if given, else 0 when --now is given.
int UtcOffset();

}  // namespace wall_clock
