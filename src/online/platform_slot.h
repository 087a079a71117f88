#pragma once

#include <memory>

#include "engine/base/global.h"

// The base of an interface that the platform implements. Until an implementation is installed, the
// interface's own default answers stand in.
template <class Interface>
class PlatformSlot {
 public:
  static Interface& Get() { return *Global<Slot>().current; }
  static void Install(std::unique_ptr<Interface> implementation) {
    Global<Slot>().current = std::move(implementation);
  }

 private:
  struct Slot {
    std::unique_ptr<Interface> current = std::make_unique<Interface>();
  };
};
