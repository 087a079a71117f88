/*
 * Turns script lines into input, clock steps and checks on the running game. A command's lambda
 * reads its arguments in the order they were typed, feeds the input queue or the playtest, and
 * throws CommandError for a value it cannot use. Input fed directly, such as a key or the wheel,
 * is followed by a Step or Run, so that the game has handled it before the next command. The
 * lambdas hold the playtest by reference, so it must outlive them.
 */
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/system/files.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"

namespace {

Vec2 ScreenPoint(Arguments& arguments) {
  // Two statements, since C++ does not fix the order in which a call's arguments are evaluated. On
  // a 1000 by 2000 screen, "0.5 0.25" gives (500, 500).
  const double x = arguments.Number();
  const double y = arguments.Number();
  return Vec2(x, y) * display::Size();
}

// Zero passes; only a negative time is refused.
double Duration(Arguments& arguments) {
  const double seconds = arguments.Number();
  if (seconds < 0) throw CommandError("time only runs forward");
  return seconds;
}

void PressKey(Playtest& playtest, Arguments& arguments) {
  static const std::map<std::string, KeyCode> kKeys{
      {"space", KeyCode::Space},   {"left", KeyCode::Left},   {"right", KeyCode::Right},
      {"escape", KeyCode::Escape}, {"enter", KeyCode::Enter}, {"backspace", KeyCode::Backspace},
      {"paste", KeyCode::Paste}};
  const auto key = kKeys.find(arguments.Word());
  if (key == kKeys.end()) throw CommandError("unknown key");
  const double held = arguments.IsEmpty() ? 0 : Duration(arguments);
  input::feed::KeyDown(key->second);
  // Without a duration the key still stays down for one frame, so that a frame sees it pressed
  // before it is released.
  playtest.Run(std::max(held, Playtest::kFrameSeconds));
  input::feed::KeyUp(key->second);
  playtest.Step();
}

void SetFocus(Playtest& playtest, const std::string& setting) {
  if (setting != "on" && setting != "off") throw CommandError("expected on or off");
  // Touches and keys in progress are cancelled while the game still has focus.
  if (setting == "off") input::feed::CancelAll();
  playtest.GetEngine().SetFocus(setting == "on");
  playtest.Step();
}

void Expect(Playtest& playtest, Arguments& arguments) {
  const std::string pointer = arguments.Word();
  // The rest of the line is JSON, so an expected string needs its quotes: expect /gameplay
  // "Playing".
  const Json expected = Json::Parse(arguments.Rest());
  const Json state = playtest.State();
  const Json* found = state.FindByPointer(pointer);
  if (!found) throw CommandError("the state has no such value");
  if (*found != expected) throw CommandError("found " + found->Dump());
}

void AddInputCommands(Playtest& playtest) {
  playtest.AddCommand("touch", [&](Arguments& arguments, Json&) { playtest.Touch(ScreenPoint(arguments)); });
  playtest.AddCommand("drag", [&](Arguments& arguments, Json&) {
    const Vec2 from = ScreenPoint(arguments);
    playtest.Drag(from, ScreenPoint(arguments));
  });
  playtest.AddCommand("pinch", [&](Arguments& arguments, Json&) {
    const Vec2 center = ScreenPoint(arguments);
    const float width = display::Size().x;
    const float from = float(arguments.Number()) * width;
    const float to = float(arguments.Number()) * width;
    // Both distances are fractions of the screen's width, even for a vertical screen; 0.2 of 1000
    // pixels is 200.
    if (from <= 0 || to <= 0) throw CommandError("two fingers stand apart");
    playtest.Pinch(center, from, to);
  });
  playtest.AddCommand("wheel", [&](Arguments& arguments, Json&) {
    input::feed::Wheel(float(arguments.Number()));
    playtest.Step();
  });
  playtest.AddCommand("key", [&](Arguments& arguments, Json&) { PressKey(playtest, arguments); });
  playtest.AddCommand("type", [&](Arguments& arguments, Json&) {
    input::feed::Text(arguments.Rest());
    playtest.Step();
  });
  playtest.AddCommand("focus", [&](Arguments& arguments, Json&) { SetFocus(playtest, arguments.Word()); });
}

}  // namespace

void AddEngineCommands(Playtest& playtest) {
  AddInputCommands(playtest);
  playtest.AddCommand("wait", [&](Arguments& arguments, Json&) { playtest.Run(Duration(arguments)); });
  // Unlike "wait", this hands the whole duration to a single Step.
  playtest.AddCommand("clock", [&](Arguments& arguments, Json&) { playtest.Step(Duration(arguments)); });
  playtest.AddCommand("state", [&](Arguments&, Json& answer) { answer = playtest.State(); });
  playtest.AddCommand("expect", [&](Arguments& arguments, Json&) { Expect(playtest, arguments); });
  playtest.AddCommand("stats", [&](Arguments&, Json& answer) { answer = playtest.TakeStats(); });
  playtest.AddCommand("screenshot",
                      [&](Arguments& arguments, Json&) { playtest.Screenshot(arguments.Rest()); });
  playtest.AddCommand("variants", [](Arguments& arguments, Json&) {
    files::Write(std::filesystem::absolute(arguments.Rest()), render::DrawnShaderVariants());
  });
  // Counts that climb each time a script repeats the same round trip show objects that something
  // still holds.
  playtest.AddState([](Json& state) {
    state.Set("live", Json::Object({{"nodes", Node::LiveCount()},
                                    {"subscriptions", detail::HandlerList::LiveCount()},
                                    {"tasks", detail::TaskState::LiveCount()}}));
    state.Set("faults", logging::FaultCount());
  });
}
