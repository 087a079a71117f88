#pragma once

#include <string_view>
#include <vector>

#include "core/tuning/piece_tuning.h"
#include "engine/animation/clip.h"

class ParticleSystem;

// What the templates of all blockers share.
namespace blocker_effects {

// A squash and a shudder.
Clip Hit(Node& model);
// A child that throws a few bits of a stock particle shape each time it is played.
ParticleSystem& AddPuff(Node& parent, std::string_view shape, std::vector<Color> colors);
// Keeps a loose piece's face to the player; it may still roll that far either way.
RotationPieceData FacingThePlayer(float rollDegrees = 180);

}  // namespace blocker_effects
