#pragma once

#include <memory>

#include "debug/debug_panel.h"

class ClearScoreSystem;
class SeasonPassSystem;

// The pages that systems other than the features give the debug panel once every service is ready.
namespace SRDebugerPanel {
std::shared_ptr<DebugPage> MakeSeasonPassPage(SeasonPassSystem& seasonPass);
std::shared_ptr<DebugPage> MakeClearScorePage(ClearScoreSystem& clearScore);
}  // namespace SRDebugerPanel

namespace CityBuilder {
class CityController;
}

namespace SRDebugerPanel {
// Gives each town that starts a page, which removes itself when the city's scene is unloaded.
[[nodiscard]] Subscription AddCityPages();
}  // namespace SRDebugerPanel
