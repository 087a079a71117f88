#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/platform.h"

// The running engine; there is one at a time. Whoever makes it (the window's loop, the playtest tool, a
// test) feeds it time. Its destructor takes the saving quit, then destroys the scenes and every Global.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Runs one frame that comes `realSeconds` after the last. A long gap moves the real and calendar clocks
  // in full but game time by a third of a second at most. `draw`, if given, is called at its place.
  void Step(double realSeconds = 1.0 / 60, const std::function<void()>& draw = nullptr);
  // Draws the scene as it stands, without running a frame.
  void Redraw(const std::function<void()>& draw);

  void SetFocus(bool focused);
  void SetPaused(bool paused);

  bool QuitRequested() const;
  // The reason given to platform::Fail.
  std::optional<std::string> Failure() const;

  // What the last frame spent on physics, for the playtest tool's figures.
  struct PhysicsCost {
    int steps = 0;
    double seconds = 0;
  };
  PhysicsCost LastPhysicsCost() const { return _physicsCost; }

 private:
  void RunPhysicsSteps();

  PhysicsCost _physicsCost;
};
