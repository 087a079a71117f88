#include "ui/level_end/won_panel_parts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/global.h"

namespace {

struct RegisteredPart {
  std::string key;
  WonPanelPart part;
};

// In the order registered.
std::vector<RegisteredPart>& Parts() { return Global<std::vector<RegisteredPart>>(); }

}  // namespace

void RegisterWonPanelPart(std::string key, WonPanelPart part) {
  std::vector<RegisteredPart>& parts = Parts();
  const auto same = std::ranges::find(parts, key, &RegisteredPart::key);
  if (same != parts.end()) {
    same->part = std::move(part);
    return;
  }
  parts.push_back({std::move(key), std::move(part)});
}

namespace won_panel {

bool OffersDoubleStars() {
  return std::ranges::any_of(Parts(), [](const RegisteredPart& registered) {
    return registered.part.offersDoubleStars && registered.part.offersDoubleStars();
  });
}

}  // namespace won_panel
