/*
 * Keeps one function pointer that supplies the cohort and one global event that announces it;
 * constructing a Source replaces the pointer.
 */
#include "core/config/ab_cohort.h"

#include "engine/base/global.h"

namespace ab_cohort {
namespace {

using CurrentCohort = std::string (*)();

// Created on first use, so a Source at namespace scope can install itself in any initialisation
// order.
CurrentCohort& InstalledSource() {
  static CurrentCohort source = nullptr;
  return source;
}

struct Announcement {
  Event<std::string> known;
};

}  // namespace

Event<std::string>& OnKnown() { return Global<Announcement>().known; }

std::string Current() { return InstalledSource() ? InstalledSource()() : std::string(); }

Source::Source(std::string (*current)()) { InstalledSource() = current; }

}  // namespace ab_cohort
