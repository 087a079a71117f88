#pragma once

#include <memory>

#include "debug/debug_panel.h"

namespace SRDebugerPanel {
// The switches of what the game draws and moves: animators, particles, cameras, the interface's scale and
// the physics solver.
std::shared_ptr<DebugPage> MakeQualityPage();
}  // namespace SRDebugerPanel
