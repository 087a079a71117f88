#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/main_loop.h"
#include "engine/base/subscription.h"
#include "engine/data/json.h"

// A command that could not be carried out; the text becomes the answer's "error".
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words after a command's name, taken from the left. Asking for one that is missing throws.
class Arguments {
 public:
  explicit Arguments(std::string_view text) : _rest(text) {}

  bool IsEmpty() const;
  std::string Word();
  double Number();
  std::string Rest();

 private:
  std::string_view _rest;
};

// Drives a running game on a virtual clock, by the input that a player has.
class Playtest {
 public:
  struct Options {
    // Draws every frame, not only for a screenshot.
    bool render = false;
    bool noTutorials = false;
  };
  // Adds what it has to say to the answer, or throws.
  using Command = std::function<void(Arguments& arguments, Json& answer)>;
  // Makes the test that "until NAME ..." waits on.
  using Condition = std::function<std::function<bool()>(Arguments& arguments)>;

  static constexpr double kFrameSeconds = 1.0 / 60;

  Playtest(Engine& engine, Options options);
  Playtest(const Playtest&) = delete;

  // Carries out one line; the answer has "ok", and "error" if it failed.
  Json Execute(std::string_view line);
  Json State();

  void AddCommand(std::string name, Command command) { _commands[std::move(name)] = std::move(command); }
  void AddCondition(std::string name, Condition condition) {
    _conditions[std::move(name)] = std::move(condition);
  }
  // `describe` adds its members to the answer of "state".
  void AddState(std::function<void(Json& state)> describe) { _describers.push_back(std::move(describe)); }

  Engine& GetEngine() { return _engine; }
  const Options& GetOptions() const { return _options; }
  void IgnoreQuitRequests() { _ignoresQuit = true; }
  // These throw once the game has quit.
  void Step(double realSeconds = kFrameSeconds);
  void Run(double seconds);
  // Throws, naming `what`, if the condition does not hold in time.
  void RunUntil(const std::function<bool()>& condition, std::string_view what, double seconds = 60);
  // In screen pixels.
  void Touch(Vec2 position);
  void Drag(Vec2 from, Vec2 to, int frames = 12);
  // Two fingers on a level line through `center`, `spreadFrom` pixels apart and then `spreadTo`.
  void Pinch(Vec2 center, float spreadFrom, float spreadTo, int frames = 12);

  // Frame costs in milliseconds since the last call.
  Json TakeStats();
  void Screenshot(const std::string& path);

 private:
  struct Samples {
    std::vector<double> logicMs;
    std::vector<double> renderMs;
    double frameMsMax = 0;  // With its drawing.
    double physicsMs = 0;
    int physicsSteps = 0;
    int drawCallsMax = 0;
  };

  void Until(Arguments& arguments);

  Engine& _engine;
  Options _options;
  bool _ignoresQuit = false;
  Samples _samples;
  int _stillPicturesAtLastStats = 0;
  std::map<std::string, Command, std::less<>> _commands;
  std::map<std::string, Condition, std::less<>> _conditions;
  std::vector<std::function<void(Json&)>> _describers;
};
