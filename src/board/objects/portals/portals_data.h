#pragma once

class Archive;

// A tuning asset: the colours of the portal sets.
// Switched off: there are no portals yet.
class PortalsData {
 public:
  void Fields(Archive&) {}
};
