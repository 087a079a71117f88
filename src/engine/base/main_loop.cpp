/*
 * Keeps the clocks and phase events of the one running engine and moves them on a frame at a time.
 * Step sets the times first, then fires the phases in a fixed order, with zero or more physics
 * steps between Pointers and Frame. The functions in frame, wall_clock and platform work on the
 * same EngineState. Without an engine, State throws.
 */
#include "engine/base/main_loop.h"

#include <chrono>
#include <ctime>

#include "engine/async/task.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/scene_graph.h"
#include "engine/system/files.h"

namespace {

// After a stall of two seconds game time moves by a third of a second, so at time scale 1 physics
// catches up with at most 17 steps, not 100.
constexpr double kLongestFrame = 1.0 / 3;
constexpr double kPhysicsStep = 0.02;
// Slow endless motion, as a walk across the town, moves less than a pixel between two frames of a calm rate.
constexpr double kCalmAfterSeconds = 0.5;

// Apart from the globals, because their destructors still read it.
struct EngineState {
  EngineOptions options;
  std::array<Event<>, size_t(Phase::Count)> phases;

  int64_t frameCount = 0;
  int64_t physicsSteps = 0;
  double time = 0;
  double realTime = 0;
  double livelyAt = 0;
  float delta = 0;
  float realDelta = 0;
  float timeScale = 1;
  int targetRate = 60;
  bool inPhysicsStep = false;
  std::chrono::steady_clock::time_point frameStart;

  bool focused = true;
  bool paused = false;
  bool quitRequested = false;
  std::optional<std::string> failure;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  Event<> quitting;
};

// Also tells whether an engine exists: the constructor fills it and the destructor empties it
// last.
std::optional<EngineState> running;

EngineState& State() {
  if (!running) throw std::logic_error("no engine is running");
  return *running;
}

void Run(Phase phase) { State().phases[size_t(phase)].Fire(); }

// Multiplied from the step count, not summed, so rounding errors don't pile up over a long run.
double PhysicsTime() { return double(State().physicsSteps) * kPhysicsStep; }

}  // namespace

Engine::Engine(EngineOptions options) {
  if (running) throw std::logic_error("an engine is already running");
  // A global can also be made while no engine runs; this keeps it from being carried into the new
  // one.
  detail::DestroyGlobals();
  running.emplace().options = std::move(options);
  Global<SceneGraph>();
  files::RemoveUnfinishedWrites();
  files::FinishWritesTogether();
}

// The order matters: quitting handlers still find the scenes and globals, scene objects can still
// use globals as they die, and State must work until the last destructor has run.
Engine::~Engine() {
  State().quitting.Fire();
  Global<SceneGraph>().DestroyEverything();
  detail::DestroyGlobals();
  detail::TaskState::FreeStopped();
  running.reset();
}

void Engine::Step(double realSeconds, const std::function<void()>& draw) {
  EngineState& state = State();
  state.frameStart = std::chrono::steady_clock::now();
  // The cap comes before the scale: a gap of 1 s at time scale 2 adds 0.67 s of game time.
  const double scaled = std::min(realSeconds, kLongestFrame) * state.timeScale;
  ++state.frameCount;
  state.realTime += realSeconds;
  state.realDelta = float(realSeconds);
  state.time += scaled;
  state.delta = float(scaled);

  Run(Phase::Input);
  Run(Phase::Pointers);
  RunPhysicsSteps();
  for (Phase phase :
       {Phase::Frame, Phase::Tasks, Phase::Animation, Phase::LateFrame, Phase::Layout, Phase::Effects}) {
    Run(phase);
  }
  if (draw) {
    Run(Phase::BeforeDraw);
    // If drawing throws, the frame still goes on to EndOfFrame and Destroy.
    Guarded(draw);
  }
  Run(Phase::EndOfFrame);
  Run(Phase::Destroy);
  detail::TaskState::FreeStopped();
  files::SettleWrites();
}

void Engine::Redraw(const std::function<void()>& draw) {
  Run(Phase::BeforeDraw);
  Guarded(draw);
}

void Engine::RunPhysicsSteps() {
  EngineState& state = State();
  const auto start = std::chrono::steady_clock::now();
  _physicsCost = {};
  state.inPhysicsStep = true;
  // The small slack lets a step run when summed frame times fall a hair short of its end. From
  // zero, frames of 1/60 s run 0, 1, 1, 1, 1 and 1 steps, five in 0.1 s.
  while (PhysicsTime() + kPhysicsStep <= state.time + 1e-9) {
    // Counted before the phases run, so handlers see the time at the step's end: 0.02 in the
    // first.
    ++state.physicsSteps;
    ++_physicsCost.steps;
    for (Phase phase :
         {Phase::PhysicsStep, Phase::PhysicsSolve, Phase::PhysicsContacts, Phase::AfterPhysics}) {
      Run(phase);
    }
  }
  state.inPhysicsStep = false;
  _physicsCost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Engine::SetFocus(bool focused) {
  // The new value is stored before the event fires, so handlers that call HasFocus read it.
  // Setting the same value again fires nothing.
  if (std::exchange(State().focused, focused) != focused) State().focusChanged.Fire(focused);
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) != paused) State().pauseChanged.Fire(paused);
}

bool Engine::QuitRequested() const { return State().quitRequested; }

std::optional<std::string> Engine::Failure() const { return State().failure; }

namespace frame {

float Delta() { return InPhysicsStep() ? kPhysicsStep : State().delta; }
float RealDelta() { return State().realDelta; }
double Time() { return InPhysicsStep() ? PhysicsTime() : State().time; }
double RealTime() { return State().realTime; }
int64_t Count() { return State().frameCount; }
double WorkSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - State().frameStart).count();
}
// How far game time has gone into the next physics step: time 0.05 with physics at 0.04 gives 0.5.
// The clamp also covers physics standing slightly ahead through the loop's slack.
float PhysicsBlend() { return math::Clamp01(float(State().time - PhysicsTime()) / kPhysicsStep); }
bool InPhysicsStep() { return State().inPhysicsStep; }
float TimeScale() { return State().timeScale; }
void SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.f); }
void MarkLively() {
  // Does nothing without an engine, where its neighbours throw.
  if (running) running->livelyAt = running->realTime;
}
double SecondsSinceLively() { return State().realTime - State().livelyAt; }
bool IsCalm() { return SecondsSinceLively() > kCalmAfterSeconds; }
int TargetRate() { return State().targetRate; }
void SetTargetRate(int framesPerSecond) { State().targetRate = framesPerSecond; }

Subscription On(Phase phase, std::function<void()> handler) {
  return State().phases[size_t(phase)].Subscribe(std::move(handler));
}

}  // namespace frame

namespace wall_clock {

double UnixSeconds() {
  // With a set start the clock moves only as Step feeds it time, so a run can be repeated exactly.
  if (const auto start = State().options.startTime) return *start + State().realTime;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int UtcOffset() {
  if (const auto offset = State().options.utcOffset) return *offset;
  // A set start without an offset means UTC, so the machine's own zone doesn't affect the run.
  if (State().options.startTime) return 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return int(local.tm_gmtoff);
}

}  // namespace wall_clock

namespace platform {

const EngineOptions& Options() { return State().options; }
void SetSetting(const std::string& key, std::string value) {
  State().options.settings[key] = std::move(value);
}
bool HasFocus() { return State().focused; }
Event<bool>& FocusChanged() { return State().focusChanged; }
Event<bool>& PauseChanged() { return State().pauseChanged; }
Event<>& Quitting() { return State().quitting; }
void Quit() { State().quitRequested = true; }

void Fail(std::string reason) {
  // The first reason is kept; later failures only ask to quit again.
  if (!State().failure) State().failure = std::move(reason);
  Quit();
}

}  // namespace platform
