/*
 * Keeps the registered parts in one global list and asks them, until one agrees, whether to offer
 * double stars.
 */
#include "ui/level_end/won_panel_parts.h"

#include <algorithm>
#include <utility>

#include "core/utils/collections.h"
#include "engine/base/global.h"

namespace {

KeyedList<WonPanelPart>& Parts() { return Global<KeyedList<WonPanelPart>>(); }

}  // namespace

void RegisterWonPanelPart(std::string key, WonPanelPart part) {
  Parts().Register(std::move(key), std::move(part));
}

namespace won_panel {

bool OffersDoubleStars() {
  return std::ranges::any_of(Parts().Values(), [](const WonPanelPart& part) {
    // A part may leave the function unset, and calling an empty std::function throws.
    return part.offersDoubleStars && part.offersDoubleStars();
  });
}

}  // namespace won_panel
