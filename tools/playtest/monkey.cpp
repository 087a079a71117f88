#include "engine/engine.h"
#include "engine/input/input.h"
#include "playtest/commands.h"
#include "playtest/interface_commands.h"
#include "playtest/playtest.h"

namespace {

// Plays at random. It has its own random numbers, so the game's are not disturbed.
class Monkey {
 public:
  explicit Monkey(Playtest& playtest)
      : _playtest(playtest), _random(platform::Options().seed + frame::Count()) {}

  void Act() {
    const int roll = _random.Range(0, 100);
    if (roll < 40) {
      TapAButton();
    } else if (roll < 65) {
      _playtest.Touch(Anywhere());
    } else if (roll < 85) {
      const Vec2 from = Anywhere();
      const Vec2 to = Anywhere();
      _playtest.Drag(from, to, _random.Range(1, 20));
    } else if (roll < 97) {
      static constexpr std::array kKeys{"key space", "key space", "key left 0.2", "key right 0.2",
                                        "key escape"};
      _playtest.Execute(kKeys[_random.Range(0, int(kKeys.size()))]);
    } else {
      _playtest.Execute("focus off");
      _playtest.Execute("focus on");
    }
    _playtest.Run(_random.Value() < 0.3f ? 0 : _random.Range(0.f, 0.6f));
  }

 private:
  Vec2 Anywhere() {
    const float x = _random.Value();
    return Vec2(x, _random.Value()) * display::Size();
  }

  void TapAButton() {
    const std::vector<Vec2> points = ReachableButtonPoints();
    _playtest.Touch(points.empty() ? Anywhere() : points[_random.Range(0, int(points.size()))]);
  }

  Playtest& _playtest;
  RandomStream _random;
};

}  // namespace

void AddMonkeyCommand(Playtest& playtest) {
  playtest.AddCommand("monkey", [&](Arguments& arguments, Json&) {
    Monkey monkey(playtest);
    // It will find the exit button sooner or later, and must play on.
    playtest.IgnoreQuitRequests();
    for (const double end = frame::RealTime() + arguments.Number(); frame::RealTime() < end;) monkey.Act();
  });
}
