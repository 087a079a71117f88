#pragma once

#include <memory>
#include <stdexcept>

#include "engine/base/main_loop.h"
#include "engine/base/math.h"

// There is no display, or no OpenGL ES 3.0; the text is one line for the player.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The window and its GL context, which is current for as long as the window lives. It must outlive an
// engine that has drawn. The frame buffer has depth and stencil; the renderer draws into display::Viewport.
class Window {
 public:
  enum class Kind { Desktop, Offscreen };

  // A window larger than the screen opens smaller, in the same proportions.
  Window(Kind kind, Vec2Int size);
  ~Window();

  // In the units that the size was asked in.
  Vec2Int Size() const;

  // Shows at once the ground of the cover that the game's first frames show, a gradient from `top` to
  // `bottom` over the canvas: those frames wait for the start to ready the driver and the letters, for some
  // hundreds of milliseconds, and a window should not stand empty meanwhile.
  void ShowCover(Color top, Color bottom);
  // Runs frames and draws them until the player, a signal or the game asks to quit.
  void Run(Engine& engine, const std::function<void()>& draw);
  // Waits until all that was drawn is in the frame buffer.
  void Finish();
  // Whether the game draws into this window: without its context made current, the game sees none, as when
  // it has no window.
  void MakeCurrent(bool current);

 private:
  struct Native;
  std::unique_ptr<Native> _native;
};
