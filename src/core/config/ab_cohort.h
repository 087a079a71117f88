#pragma once

#include <string>

#include "engine/async/event.h"

// The A/B cohort that the player is in. The publisher's SDK knows it; the game reads it through here.
namespace ab_cohort {

// Raised with the cohort once the SDK has it.
Event<std::string>& OnKnown();
// Empty while the player is in no cohort, or nothing tells it.
std::string Current();

// Tells where Current() reads from. The SDK's layer keeps one at namespace scope.
struct Source {
  explicit Source(std::string (*current)());
};

}  // namespace ab_cohort
