#include "engine/system/window.h"

#include <thread>

#include <GLES3/gl3.h>
#include <SDL.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "engine/base/frame.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/render.h"
#include "engine/system/files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinimisedRate = 10;
// Still in sight but not being played: enough to keep it alive, at a fraction of the work.
constexpr int kUnfocusedRate = 15;
constexpr int kFastestRate = 240;
// Once nothing has moved fast for a while, frames are drawn at a calm rate, though they run at the full one:
// slow endless motion, as a walk across the town, moves less than a pixel between two of them and looks the
// same; a third of the display's refresh keeps the pace even. An unfocused window, which nobody plays, draws
// its scenery once a second.
constexpr int kCalmDrawRate = 20;
constexpr int kCalmUnfocusedDrawRate = 1;
constexpr int kIconPixels = 128;
// A software driver draws a frame on threads of its own, a millisecond or two of work each, and the swap
// waits for them; showing the picture then takes half a millisecond. On a busy machine each of those bursts
// could wait behind another program's job for the whole of its slice, 3 ms here, and a frame whose drawing
// took 2 ms alone spent 15 to 25 in the swap. A short slice lets a thread that wakes for a little work run
// first: it asks when the threads run, and gives them no more time than before.
constexpr uint64_t kDrawingSliceNanoseconds = 1'000'000;
constexpr int kFramesALogWrite = 60;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

bool IsDrawDue(Clock::duration sinceDrawn, bool focused) {
  if (!frame::IsCalm()) return true;
  // Short of the period by most of a frame, so that the frames' own pacing does not make it one more.
  return sinceDrawn >=
         std::chrono::microseconds(900'000 / (focused ? kCalmDrawRate : kCalmUnfocusedDrawRate));
}

std::optional<KeyCode> ToKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LCTRL: return KeyCode::Control;
    case SDLK_LGUI: return KeyCode::Command;
    case SDLK_v: return KeyCode::Paste;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_z: return KeyCode::Z;
    default: return std::nullopt;
  }
}

void FeedKey(const SDL_KeyboardEvent& event) {
  const std::optional<KeyCode> key = ToKey(event.keysym);
  if (!key) return;
  if (event.type == SDL_KEYUP) return input::feed::KeyUp(*key);
  if (key == KeyCode::Paste && !(event.keysym.mod & KMOD_CTRL)) return;
  if (event.repeat && key == KeyCode::Backspace) input::feed::KeyUp(*key);
  input::feed::KeyDown(*key);
}

// From fractions of the window, counted from its top left.
Vec2 ToScreen(Vec2 fraction) {
  return Vec2(fraction.x, 1 - fraction.y) * Vec2(display::WindowPixels()) - display::Viewport().Min();
}

// The taskbar's and the window switcher's picture; the desktop's launcher installs the same art.
void ShowIcon(SDL_Window* window) {
  const std::optional<std::string> art = files::ReadAsset("art/icons/doubleton.svg");
  std::optional<Bitmap> icon = art ? Bitmap::DecodeSvg(*art, kIconPixels, kIconPixels) : std::nullopt;
  if (!icon || icon->Empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                            32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// With --set frames=on, what each frame cost goes to frames.jsonl in the player's folder, a line a frame, so
// that the window's hitches can be measured from outside: when it began on the monotonic clock, in seconds,
// and the milliseconds of its events, its work, its drawing and its swap, and how many pictures of what stood
// still were made anew in sight since the start. Written a second at a time.
class FrameLog {
 public:
  FrameLog() : _on(platform::Setting("frames") == "on") {}
  ~FrameLog() { Write(); }

  void Add(Clock::time_point start, double pollMs, double logicMs, double drawMs, double swapMs, bool drawn) {
    if (!_on) return;
    _lines += fmt::format(
        R"({{"at":{:.6f},"pollMs":{:.3f},"logicMs":{:.3f},"drawMs":{:.3f},"swapMs":{:.3f},"stillPictures":{},)"
        R"("drawn":{}}})"
        "\n",
        std::chrono::duration<double>(start.time_since_epoch()).count(), pollMs, logicMs, drawMs, swapMs,
        render::StillPicturesMade(), drawn);
    if (++_unwritten == kFramesALogWrite) Write();
  }

 private:
  void Write() {
    if (_lines.empty()) return;
    try {
      files::Append(files::DataPath("frames.jsonl"), _lines);
    } catch (const FileError& error) {
      logging::Error("The frames are no longer logged: {}", error.what());
      _on = false;
    }
    _lines.clear();
    _unwritten = 0;
  }

  bool _on;
  std::string _lines;
  int _unwritten = 0;
};

// For the calling thread and the threads that it starts from now on, as the driver's drawing threads. Their
// policy and niceness stay as the player started the game.
void AskForShortSlices() {
#if defined(__linux__) && defined(SYS_sched_setattr)
  // The kernel's sched_attr in its first layout, and its flag that keeps the policy; the C library has no
  // call for them.
  struct {
    uint32_t size, policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime, deadline, period;
  } attributes{};
  constexpr uint64_t kKeepPolicy = 0x08;
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  attributes.size = sizeof(attributes);
  attributes.flags = kKeepPolicy;
  attributes.nice = nice;
  attributes.runtime = kDrawingSliceNanoseconds;
  // A kernel that knows no such request ignores or refuses it, and the threads keep the usual slice.
  syscall(SYS_sched_setattr, 0, &attributes, 0);
#endif
}

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The device's finger behind each of our small ids.
  std::vector<std::optional<SDL_FingerID>> fingers;
  bool focused = true;
  std::optional<Clock::time_point> coverShownAt;
  input::feed::Mouse mouse;

  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool IsMinimised() const { return SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN); }

  Vec2 MouseToScreen(int x, int y) const {
    Vec2Int size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return ToScreen((Vec2(x, y) + 0.5f) / Vec2(size));
  }

  void FeedFinger(const SDL_TouchFingerEvent& event) {
    auto slot = std::ranges::find(fingers, std::optional(event.fingerId));
    if (slot == fingers.end()) slot = std::ranges::find(fingers, std::optional<SDL_FingerID>());
    if (slot == fingers.end()) slot = fingers.emplace(slot);
    *slot = event.type == SDL_FINGERUP ? std::nullopt : std::optional(event.fingerId);
    const auto feed = event.type == SDL_FINGERDOWN ? input::feed::Press
                      : event.type == SDL_FINGERUP ? input::feed::Release
                                                   : input::feed::Move;
    feed(int(slot - fingers.begin()), ToScreen({event.x, event.y}));
  }

  static bool IsPinchKey(SDL_Keycode key) { return key == SDLK_LCTRL || key == SDLK_LGUI; }

  void Handle(const SDL_Event& event, Engine& engine) {
    // What the player does, and what the desktop does to the window, is answered at the full rate.
    frame::MarkLively();
    switch (event.type) {
      // SIGINT and SIGTERM arrive as this too.
      case SDL_QUIT: return platform::Quit();
      case SDL_WINDOWEVENT: return HandleWindowEvent(event.window, engine);
      case SDL_MOUSEMOTION: return mouse.Move(MouseToScreen(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return mouse.Press(MouseToScreen(event.button.x, event.button.y),
                           (SDL_GetModState() & (KMOD_LCTRL | KMOD_LGUI)) != 0);
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          mouse.Release(MouseToScreen(event.button.x, event.button.y));
        return;
      case SDL_MOUSEWHEEL: return input::feed::Wheel(event.wheel.preciseY);
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: return FeedFinger(event.tfinger);
      case SDL_KEYDOWN:
        if (!event.key.repeat && IsPinchKey(event.key.keysym.sym)) mouse.PressPinchKey();
        return FeedKey(event.key);
      case SDL_KEYUP: return FeedKey(event.key);
      case SDL_TEXTEDITING: return input::feed::Composition(event.edit.text);
      case SDL_TEXTINPUT: input::feed::Composition({}); return input::feed::Text(event.text.text);
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
    // SDL says quit only when the last window closes, and the renderer may have hidden ones of its own.
    if (event.event == SDL_WINDOWEVENT_CLOSE && event.windowID == SDL_GetWindowID(window)) platform::Quit();
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      focused = true;
      engine.SetFocus(true);
    }
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      focused = false;
      mouse.Cancel();
      input::feed::CancelAll();
      engine.SetFocus(false);
    }
  }

  void Poll(Engine& engine) {
    if (input::IsTextEntryWanted() != bool(SDL_IsTextInputActive())) {
      input::IsTextEntryWanted() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, engine);
    Vec2Int pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    display::SetWindowPixels(pixels);
    engine.SetPaused(IsMinimised());
  }
};

Window::Window(Kind kind, Vec2Int size) : _native(std::make_unique<Native>()) {
  const bool offscreen = kind == Kind::Offscreen;
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Without this folder Wayland cannot work, and trying it prints a puzzling line.
  if (!offscreen && !std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // With no display SDL falls back on a driver that shows nothing.
  const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
  if (!started || (!offscreen && (driver == "offscreen" || driver == "dummy"))) {
    throw WindowError("there is no display to open a window on");
  }

  SDL_Rect desktop;
  if (!offscreen && SDL_GetDisplayUsableBounds(0, &desktop) == 0 &&
      (size.x > desktop.w || size.y > desktop.h)) {
    size =
        Vec2(size) * (0.92f * std::min(float(desktop.w) / float(size.x), float(desktop.h) / float(size.y)));
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Before the context, whose driver starts its drawing threads from this one.
  if (!offscreen) AskForShortSlices();
  _native->window =
      SDL_CreateWindow("Doubleton", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_native->window) _native->context = SDL_GL_CreateContext(_native->window);
  if (!_native->context)
    throw WindowError(fmt::format("OpenGL ES 3.0 is not available ({})", SDL_GetError()));
  SDL_SetWindowMinimumSize(_native->window, 180, 320);
  SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
}

Window::~Window() = default;

Vec2Int Window::Size() const {
  Vec2Int size;
  SDL_GetWindowSize(_native->window, &size.x, &size.y);
  return size;
}

void Window::MakeCurrent(bool current) {
  SDL_GL_MakeCurrent(_native->window, current ? _native->context : nullptr);
}

void Window::ShowCover(Color top, Color bottom) {
  // Bands of a few pixels, each cleared to its colour: no program to compile, and no step to see.
  constexpr int kBandPixels = 4;
  Vec2Int pixels;
  SDL_GL_GetDrawableSize(_native->window, &pixels.x, &pixels.y);
  const int width = std::clamp(int(std::round(float(pixels.y) * display::kWidestAspect)), 1, pixels.x);
  const int left = (pixels.x - width) / 2;
  glViewport(0, 0, pixels.x, pixels.y);
  glClearColor(render::kBackdrop.r, render::kBackdrop.g, render::kBackdrop.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (int y = 0; y < pixels.y; y += kBandPixels) {
    const Color color = math::Lerp(bottom, top, (float(y) + kBandPixels / 2.f) / float(pixels.y));
    glScissor(left, y, width, kBandPixels);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  SDL_GL_SwapWindow(_native->window);
  _native->coverShownAt = Clock::now();
}

void Window::Run(Engine& engine, const std::function<void()>& draw) {
  ShowIcon(_native->window);
  FrameLog log;
  if (_native->coverShownAt) log.Add(*_native->coverShownAt, 0, 0, 0, 0, true);
  double drawMs = 0;
  const std::function<void()> timedDraw = [&] {
    const Clock::time_point start = Clock::now();
    draw();
    drawMs = Milliseconds(Clock::now() - start);
  };
  Clock::time_point last = Clock::now();
  Clock::time_point lastDrawn = last;
  while (!engine.QuitRequested()) {
    const Clock::time_point start = Clock::now();
    _native->Poll(engine);
    const Clock::time_point now = Clock::now();
    // A finger that rests on the screen, as one aiming, is answered at the full rate too.
    if (!input::Touches().empty()) frame::MarkLively();
    const bool visible = !_native->IsMinimised();
    const bool drawn = visible && IsDrawDue(now - lastDrawn, _native->focused);
    drawMs = 0;
    engine.Step(std::chrono::duration<double>(now - last).count(), drawn ? timedDraw : nullptr);
    const Clock::time_point stepped = Clock::now();
    if (drawn) {
      SDL_GL_SwapWindow(_native->window);
      lastDrawn = now;
    }
    log.Add(start, Milliseconds(now - start), Milliseconds(stepped - now) - drawMs, drawMs,
            Milliseconds(Clock::now() - stepped), drawn);
    last = now;

    // A little short of the period, so that where the swap waits for the display it is the swap that paces.
    const int rate = !visible                  ? kMinimisedRate
                     : !_native->focused       ? kUnfocusedRate
                     : frame::TargetRate() > 0 ? frame::TargetRate()
                                               : kFastestRate;
    std::this_thread::sleep_until(now + std::chrono::microseconds(970'000 / rate));
  }
}

void Window::Finish() { glFinish(); }

#if __has_feature(address_sanitizer)
// The GL driver is unloaded with the window, and the leak checker would take its globals for leaks of ours.
extern "C" int dlclose(void*) { return 0; }
#endif
