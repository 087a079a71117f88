#include "debug/debug_panel.h"

#include "engine/base/global.h"

DebugPanel& DebugPanel::Instance() { return Global<DebugPanel>(); }

void DebugPanel::AddPage(std::shared_ptr<DebugPage> page) { _pages.push_back(std::move(page)); }

void DebugPanel::RemovePage(const DebugPage& page) {
  std::erase_if(_pages, [&](const auto& added) { return added.get() == &page; });
}
