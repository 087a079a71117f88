#include "playtest/playtest.h"

#include <charconv>
#include <optional>

#include "core/logging/type_name.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/system/window.h"
#include "playtest/commands.h"
#include "ui/tutorials/tutorial_system.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";

// Made only when something is drawn, and kept to the end so that it outlives every engine.
// One window for the whole process, opened by the first run that draws, since a driver may not give a second
// context once the first is gone. A run that does not draw takes its context away, so that the game sees
// none, as a run in a process of its own would, whatever ran before it.
void UseOffscreenWindow(bool draws) {
  static std::optional<Window> window;
  if (draws && !window) window.emplace(Window::Kind::Offscreen, display::WindowPixels());
  if (window) window->MakeCurrent(draws);
}

template <class Work>
double Milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Rounded(double milliseconds) { return std::round(milliseconds * 1000) / 1000; }

double Percentile(std::vector<double>& samples, double fraction) {
  if (samples.empty()) return 0;
  std::ranges::sort(samples);
  return Rounded(samples[size_t(fraction * double(samples.size() - 1))]);
}

}  // namespace

bool Arguments::IsEmpty() const { return _rest.find_first_not_of(kBlanks) == _rest.npos; }

std::string Arguments::Word() {
  if (IsEmpty()) throw CommandError("an argument is missing");
  _rest.remove_prefix(_rest.find_first_not_of(kBlanks));
  const std::string_view word = _rest.substr(0, _rest.find_first_of(kBlanks));
  _rest.remove_prefix(word.size());
  return std::string(word);
}

double Arguments::Number() {
  const std::string word = Word();
  double number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number)) {
    throw CommandError(fmt::format("{} is not a number", word));
  }
  return number;
}

std::string Arguments::Rest() {
  std::string text = Word();
  text += std::exchange(_rest, {});
  return text.erase(text.find_last_not_of(kBlanks) + 1);
}

Playtest::Playtest(Engine& engine, Options options) : _engine(engine), _options(options) {
  UseOffscreenWindow(options.render);
  if (options.render) render::Prepare();
  AddCommand("until", [this](Arguments& arguments, Json&) { Until(arguments); });
  AddAllCommands(*this);
  if (!options.noTutorials) return;
  // Made ahead of the services, which then find it with every tutorial counted as seen.
  const std::string key = TypeName(typeid(TutorialSystem));
  if (!assets::Exists(key)) assets::Register<TutorialSystem>(key);
  assets::Load<TutorialSystem>(key)->DEBUG_SetSkipTutorial(true);
}

Json Playtest::Execute(std::string_view line) {
  try {
    Arguments arguments(line);
    const std::string name = arguments.Word();
    const auto command = _commands.find(name);
    if (command == _commands.end()) throw CommandError("unknown command " + name);
    Json answer = Json::Object({{"ok", true}});
    command->second(arguments, answer);
    return answer;
  } catch (const std::exception& error) {
    return Json::Object({{"ok", false}, {"error", fmt::format("{}: {}", line, error.what())}});
  }
}

Json Playtest::State() {
  Json state = Json::Object({{"ok", true}});
  for (const auto& describe : _describers) describe(state);
  return state;
}

void Playtest::Until(Arguments& arguments) {
  const std::string name = arguments.Word();
  const auto condition = _conditions.find(name);
  if (condition == _conditions.end()) throw CommandError("unknown condition " + name);
  RunUntil(condition->second(arguments), name);
}

void Playtest::Step(double realSeconds) {
  if (_engine.Failure()) throw CommandError(*_engine.Failure());
  if (_engine.QuitRequested() && !_ignoresQuit) throw CommandError("the game has quit");
  double renderMs = 0;
  std::function<void()> draw;
  if (_options.render) {
    draw = [&] {
      renderMs = Milliseconds([] {
        render::DrawFrame();
        render::Finish();
      });
      _samples.renderMs.push_back(renderMs);
      _samples.drawCallsMax = std::max(_samples.drawCallsMax, render::DrawCallCount());
    };
  }
  // Outside the frame's time: the disk thread is done with what the last frame handed it, so that what
  // waits for the disk, such as a claim's message to the server, comes in the same frame on every run.
  files::FinishQueuedWrites();
  http::TakeFrameWaitForAnswers();
  // Without the virtual clock's wait for the server's answers at the frame's end, which keeps a run
  // reproducible: the game on the real clock never waits for them.
  const double frameMs =
      Milliseconds([&] { _engine.Step(realSeconds, draw); }) - http::TakeFrameWaitForAnswers() * 1000;
  _samples.logicMs.push_back(frameMs - renderMs);
  _samples.frameMsMax = std::max(_samples.frameMsMax, frameMs);
  _samples.physicsMs += _engine.LastPhysicsCost().seconds * 1000;
  _samples.physicsSteps += _engine.LastPhysicsCost().steps;
}

void Playtest::Run(double seconds) {
  for (long frames = std::lround(seconds / kFrameSeconds); frames > 0; --frames) Step();
}

void Playtest::RunUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
  for (long frames = std::lround(seconds / kFrameSeconds); !condition(); --frames) {
    if (frames <= 0) throw CommandError(fmt::format("waited {} s in vain for {}", seconds, what));
    Step();
  }
}

void Playtest::Touch(Vec2 position) { Drag(position, position, 1); }

void Playtest::Drag(Vec2 from, Vec2 to, int frames) {
  input::feed::Press(0, from);
  Step();
  for (int frame = 1; frame <= frames; ++frame) {
    input::feed::Move(0, frame == frames ? to : math::Lerp(from, to, float(frame) / float(frames)));
    Step();
  }
  input::feed::Release(0, to);
  Step();
}

void Playtest::Pinch(Vec2 center, float spreadFrom, float spreadTo, int frames) {
  const auto fingers = [&](float spread, auto feed) {
    feed(0, center - Vec2(spread / 2, 0));
    feed(1, center + Vec2(spread / 2, 0));
  };
  fingers(spreadFrom, input::feed::Press);
  Step();
  for (int frame = 1; frame <= frames; ++frame) {
    fingers(math::Lerp(spreadFrom, spreadTo, float(frame) / float(frames)), input::feed::Move);
    Step();
  }
  fingers(spreadTo, input::feed::Release);
  Step();
}

Json Playtest::TakeStats() {
  Samples samples = std::exchange(_samples, {});
  const int stillPictures =
      render::StillPicturesMade() - std::exchange(_stillPicturesAtLastStats, render::StillPicturesMade());
  return Json::Object({{"ok", true},
                       {"frames", samples.logicMs.size()},
                       {"logicMsP50", Percentile(samples.logicMs, 0.5)},
                       {"logicMsP99", Percentile(samples.logicMs, 0.99)},
                       {"logicMsMax", Percentile(samples.logicMs, 1)},
                       {"physicsStepMs", Rounded(samples.physicsMs / std::max(samples.physicsSteps, 1))},
                       {"renderMsP50", Percentile(samples.renderMs, 0.5)},
                       {"renderMsP99", Percentile(samples.renderMs, 0.99)},
                       {"renderMsMax", Percentile(samples.renderMs, 1)},
                       {"frameMsMax", Rounded(samples.frameMsMax)},
                       {"drawCallsMax", samples.drawCallsMax},
                       // The frames that drew the whole of a camera's still picture anew, in sight.
                       {"stillPicturesMade", stillPictures},
                       // The floor that the drawing is measured against, in the same minute.
                       {"floorFrameMs", _options.render ? Rounded(render::ReferenceFrameMs()) : 0.0}});
}

void Playtest::Screenshot(const std::string& path) {
  UseOffscreenWindow(true);
  bool saved = false;
  _engine.Redraw([&] { saved = render::SaveScreenshot(path); });
  if (!saved) throw CommandError("cannot write " + path);
}
