#include "engine/base/global.h"

namespace {

std::vector<void (*)()>& Destroyers() {
  static std::vector<void (*)()> destroyers;
  return destroyers;
}

}  // namespace

void detail::AddGlobal(void (*destroy)()) { Destroyers().push_back(destroy); }

void detail::DestroyGlobals() {
  // A destructor may ask for a global that is already gone, which makes it anew.
  while (!Destroyers().empty()) {
    const auto destroy = Destroyers().back();
    Destroyers().pop_back();
    destroy();
  }
}
