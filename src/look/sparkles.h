#pragma once

#include "engine/base/math.h"
#include "look/theme.h"

class Node;
class ParticleSystem;

// Particles for the interface, each a new last child of `parent`. Lengths are in canvas units.
namespace look {

// Sparks that fly out about that far each time it is restarted: for an arrival.
ParticleSystem& SparkleBurst(Node& parent, float reach, Color color = Gold);
// Sparks that stay behind a moving node while it plays.
ParticleSystem& SparkleTrail(Node& parent, Color color = Gold);
// Paper that is thrown up from there when it becomes active, and flutters down.
ParticleSystem& Confetti(Node& parent, Vec2 from, Vec2 direction = {0, 1});

}  // namespace look
