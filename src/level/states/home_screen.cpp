/*
 * Keeps one maker for the whole program; registering another replaces the one before.
 */
#include "level/states/home_screen.h"

#include "engine/base/global.h"

void SetHomeScreenMaker(HomeScreenMaker maker) { Global<HomeScreenMaker>() = std::move(maker); }

std::unique_ptr<HomeScreen> MakeHomeScreen() {
  const auto& maker = Global<HomeScreenMaker>();
  return maker ? maker() : nullptr;
}
