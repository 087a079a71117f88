#pragma once

#include <memory>
#include <string_view>

#include "core/services/service_locator.h"
#include "engine/system/files.h"
#include "playtest/playtest.h"
#include "support/engine_test.h"

// The whole game, headless, in a temporary player's folder, with the playtest tool's commands at hand:
//   BootAtLevel(12);
//   Play("tap Shop");
//   EXPECT_EQ(State()["coins"].AsInt(), 0);
class GameTest : public EngineTest {
 protected:
  // Quits the game if it runs, and starts it on the same folder with `options` as they are now. The calendar
  // clock goes on from where it was, plus `secondsLater`. Returns once the main scene has started.
  void Boot(double secondsLater = 0);
  // For a player who has come that far and owns that much, and so starts on the home screen from level 2 on.
  void BootAtLevel(int level, int coins = 0);
  // Answers what the town shows a player who comes that far the first time, as a player would: the thief's
  // introduction, and the town hall's coins unless they are to wait. Nothing if it shows neither.
  void PassTownGreetings(bool collectCoins = true);
  // From the first duel's welcome, by taps, until its screen has closed.
  void PassFirstDuel();
  // As Boot, but returns before the first frame.
  void Launch(double secondsLater = 0);

  // Carries out one command and gives its answer. A command that fails ends the test.
  Json Play(std::string_view command);
  Json State() { return GetPlaytest().State(); }
  Playtest& GetPlaytest() { return *_playtest; }

  template <class T>
  static T& Service() {
    return *Orvalis::ServiceLocator::GetService<T>();
  }

  Playtest::Options playtestOptions{.noTutorials = true};
  // The disk of the next launches from their first step, as soon as the engine is there.
  std::shared_ptr<FileSystem> diskAtLaunch;

 private:
  std::unique_ptr<Playtest> _playtest;
};
