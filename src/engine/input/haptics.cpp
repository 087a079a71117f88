/*
 * Announces each played pattern through one shared event and gives its length in seconds; None is
 * never announced and lasts 0.
 */
#include "engine/input/haptics.h"

#include "engine/base/global.h"

namespace haptics {
namespace {

struct Motor {
  Event<Pattern> played;
};

}  // namespace

void Play(Pattern pattern) {
  if (pattern != Pattern::None) Played().Fire(pattern);
}

float Seconds(Pattern pattern) {
  switch (pattern) {
    case Pattern::LightImpact:
    case Pattern::RigidImpact: return 0.04f;
    case Pattern::MediumImpact: return 0.08f;
    case Pattern::Selection:
    case Pattern::HeavyImpact:
    case Pattern::SoftImpact: return 0.16f;
    case Pattern::Success:
    case Pattern::Warning: return 0.26f;
    case Pattern::Failure: return 0.48f;
    case Pattern::None: break;
  }
  return 0;
}

// Play fires this very event, so whoever subscribes to it hears the patterns played from then on.
Event<Pattern>& Played() { return Global<Motor>().played; }

}  // namespace haptics
