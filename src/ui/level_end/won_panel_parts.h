#pragma once

#include <functional>
#include <string>

// What the live features add to the won panel, which stands below them and names none of them. A feature
// registers its part under a key at start, as templates register in their folder's list; registering a key
// again replaces its part.
struct WonPanelPart {
  // Whether the panel offers the video that doubles the won stars, in place of the one for a star more.
  std::function<bool()> offersDoubleStars;
};

void RegisterWonPanelPart(std::string key, WonPanelPart part);

namespace won_panel {

// Whether one of the parts offers the video of double stars.
bool OffersDoubleStars();

}  // namespace won_panel
