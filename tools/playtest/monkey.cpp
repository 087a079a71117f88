#include "engine/engine.h"
#include "engine/input/input.h"
#include "playtest/commands.h"
#include "playtest/interface_commands.h"
#include "playtest/playtest.h"

namespace {

// Plays at random. It has its own random numbers, so the game's are not disturbed. It logs what it does, so
// that a run that went wrong can be followed step by step.
class Monkey {
 public:
  explicit Monkey(Playtest& playtest)
      : _playtest(playtest), _random(platform::Options().seed + frame::Count()) {}

  void Act() {
    const int roll = _random.Range(0, 100);
    if (roll < 40) {
      TapAButton();
    } else if (roll < 65) {
      const Vec2 place = Anywhere();
      logging::Info("Monkey: touch {:.0f} {:.0f}", place.x, place.y);
      _playtest.Touch(place);
    } else if (roll < 85) {
      const Vec2 from = Anywhere();
      const Vec2 to = Anywhere();
      logging::Info("Monkey: drag {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y);
      _playtest.Drag(from, to, _random.Range(1, 20));
    } else if (roll < 97) {
      static constexpr std::array kKeys{"key space", "key space", "key left 0.2", "key right 0.2",
                                        "key escape"};
      const char* key = kKeys[_random.Range(0, int(kKeys.size()))];
      logging::Info("Monkey: {}", key);
      _playtest.Execute(key);
    } else {
      logging::Info("Monkey: focus off and on");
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
    const std::vector<ReachableButton> buttons = ReachableButtons();
    if (buttons.empty()) {
      const Vec2 place = Anywhere();
      logging::Info("Monkey: touch {:.0f} {:.0f}, no button is in reach", place.x, place.y);
      return _playtest.Touch(place);
    }
    const ReachableButton& button = buttons[_random.Range(0, int(buttons.size()))];
    logging::Info("Monkey: tap {}", button.path);
    _playtest.Touch(button.middle);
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
