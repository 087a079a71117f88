#include "economy/main_screen/home_screen_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/global.h"

namespace {

struct RegisteredPart {
  std::string key;
  HomeScreenPart part;
};

// In the order registered.
std::vector<RegisteredPart>& Parts() { return Global<std::vector<RegisteredPart>>(); }

}  // namespace

void RegisterHomeScreenPart(std::string key, HomeScreenPart part) {
  std::vector<RegisteredPart>& parts = Parts();
  const auto same = std::ranges::find(parts, key, &RegisteredPart::key);
  if (same != parts.end()) {
    same->part = std::move(part);
    return;
  }
  parts.push_back({std::move(key), std::move(part)});
}

namespace home_screen {

Ref<HomeStarBar> BuildStarBar(Node& slot) {
  for (const RegisteredPart& registered : Parts()) {
    if (registered.part.buildStarBar) return registered.part.buildStarBar(slot);
  }
  return nullptr;
}

}  // namespace home_screen
