/*
 * Builds particle systems from fixed settings, adds each to the given parent and returns it for
 * the caller to control. The two sparkle effects do not play on activation, so the caller has to
 * start them.
 */
#include "look/sparkles.h"

#include "engine/render/particle_system.h"
#include "engine/scene/node.h"

namespace look {

// Radius, speed and size all scale with reach: 100 gives a radius of 30, speeds of 250 to 500 and
// sizes of 25 to 45. The colour is listed twice to outweigh the white.
ParticleSystem& SparkleBurst(Node& parent, float reach, Color color) {
  return ParticleSystem::AddChild(
      parent, "Sparkles",
      {.duration = 0.1f,
       .playOnActivate = false,
       .bursts = {{12}},
       .radius = reach * 0.3f,
       .lifetime = {0.35f, 0.55f},
       .speed = {reach * 2.5f, reach * 5},
       .size = {reach * 0.25f, reach * 0.45f},
       .spin = {-180, 180},
       .palette = {color, color, White},
       .drag = 4,
       .sizeOverLife = {1, 0.9f, 0},
       .sprites = {Sprite::Find("particles/star"), Sprite::Find("particles/spark")}});
}

// World space leaves the sparks where they were born while the parent moves on. At 45 a second,
// living 0.2 to 0.3 seconds, about 9 to 14 are alive at once.
ParticleSystem& SparkleTrail(Node& parent, Color color) {
  return ParticleSystem::AddChild(parent, "Trail",
                                  {.loop = true,
                                   .playOnActivate = false,
                                   .worldSpace = true,
                                   .rate = 45,
                                   .radius = 10,
                                   .lifetime = {0.2f, 0.3f},
                                   .speed = {10, 60},
                                   .size = {24, 42},
                                   .palette = {color, White},
                                   .sizeOverLife = {1, 0},
                                   .sprites = {Sprite::Find("particles/spark")}});
}

// Throws 65 pieces in two bursts, the second 0.25 seconds in, which has to stay within the
// duration of 0.4. Only the angle of direction counts, since it is normalized.
ParticleSystem& Confetti(Node& parent, Vec2 from, Vec2 direction) {
  ParticleSystem& paper = ParticleSystem::AddChild(
      parent, "Confetti",
      {.duration = 0.4f,
       .bursts = {{40}, {25, 0.25f}},
       .shape = ParticleSettings::Shape::Cone,
       .direction = Vec3(math::Normalized(direction), 0),
       .spread = 26,
       .lifetime = {1.3f, 1.9f},
       .speed = {1200, 3400},
       .size = {24, 44},
       .rotation = {0, 360},
       .spin = {-420, 420},
       .palette = {Gold, Red, Blue, Green, Pink, Orange},
       .gravity = {0, -1300, 0},
       .drag = 2.2f,
       .sizeOverLife = {1, 1, 1, 1, 0},
       .sprites = {Sprite::Find("particles/square"), Sprite::Find("particles/star")}});
  paper.GetNode().SetLocalPosition(Vec3(from, 0));
  return paper;
}

}  // namespace look
