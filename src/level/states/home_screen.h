#pragma once

#include <functional>
#include <memory>

// The logic behind the home screen, between levels: the meta game above the game of balls builds it, and
// registers the way to make one with its templates. The meta state makes one through MakeHomeScreen on its
// first entry and keeps it for as long as it exists. The one it makes is an Object as well, so that a Ref may
// point at it.
class HomeScreen {
 public:
  virtual ~HomeScreen() = default;
  // At every entry of the meta state.
  virtual void ShowMainScreen() = 0;
  // Once, as the meta state goes.
  virtual void DeInit() = 0;
};

using HomeScreenMaker = std::function<std::unique_ptr<HomeScreen>()>;
void SetHomeScreenMaker(HomeScreenMaker maker);
// Null without a maker.
std::unique_ptr<HomeScreen> MakeHomeScreen();
