/*
 * Collects the parts that features register for the home screen in one shared keyed list, from
 * which the home screen then has its star bar built.
 */
#include "economy/main_screen/home_screen_parts.h"

#include <utility>

#include "core/utils/collections.h"
#include "engine/base/global.h"

namespace {

KeyedList<HomeScreenPart>& Parts() { return Global<KeyedList<HomeScreenPart>>(); }

}  // namespace

void RegisterHomeScreenPart(std::string key, HomeScreenPart part) {
  Parts().Register(std::move(key), std::move(part));
}

namespace home_screen {

Ref<HomeStarBar> BuildStarBar(Node& slot) {
  for (const HomeScreenPart& part : Parts().Values()) {
    // A part may leave its builder unset; such parts are passed over.
    if (part.buildStarBar) return part.buildStarBar(slot);
  }
  return nullptr;
}

}  // namespace home_screen
