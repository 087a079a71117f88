#pragma once

#include <memory>
#include <vector>

// One page of the debug options panel.
class DebugPage {
 public:
  virtual ~DebugPage() = default;
};

// Where the game registers its debug pages.
// Switched off: the panel that would show the pages, and the trigger that would open it.
class DebugPanel {
 public:
  static DebugPanel& Instance();

  void AddPage(std::shared_ptr<DebugPage> page);
  void RemovePage(const DebugPage& page);
  const std::vector<std::shared_ptr<DebugPage>>& Pages() const { return _pages; }

  // The on-screen trigger is on for the publisher's test channel only.
  void SetTriggerEnabled(bool enabled) { _triggerEnabled = enabled; }
  bool IsTriggerEnabled() const { return _triggerEnabled; }

 private:
  std::vector<std::shared_ptr<DebugPage>> _pages;
  bool _triggerEnabled = false;
};
