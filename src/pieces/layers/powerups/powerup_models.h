#pragma once

#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

// The shapes of the power-ups, each about one unit across and leaving room for a badge in front.
namespace powerup_models {

inline constexpr Vec3 kDynamiteFuseTip{0.16f, 0.68f, 0};

Mesh Dynamite();
// Points up.
Mesh Rocket();
Mesh Star();
// The lid and the foot; the glass between them is a mesh of its own.
Mesh Jar();
Mesh JarGlass();
Mesh Coin();

// What a burning fuse, or a rocket, throws out for as long as it is active.
ParticleSettings Sparks(float rate, float size);

}  // namespace powerup_models
