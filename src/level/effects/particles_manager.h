#pragma once

#include "core/services/system.h"
#include "core/tuning/piece_tuning.h"
#include "engine/async/task.h"
#include "engine/render/material.h"

// Switched off: there are no effect templates, so every spawn gives null.
// Plays pooled one-shot effects. Each goes back to its pool after `removeDelay` seconds, if that is above 0.
class ParticlesManager : public Orvalis::System {
 public:
  enum class EParticleType {
    DESTROY_PIECE = 0,
    SMOKE_PIECE = 1,
    WIN_PIECE = 2,
    REWARDED_COINS = 3,
    INTRO_LEVEL_PIECE = 4,
    BOOSTER_BACKGROUND = 5,
    IMPACT_FROM_FALL = 9,
    GRASS_DEATH = 10,
    IMPACT_WITH_STICKY_WALL = 11,
    IMPACT_WITH_WATER = 12,
    DAILY_BONUS_ITEM = 13,
    BALL_2048_CREATED = 14,
    SHRINKING_WALL_SHRINKS = 15,
  };
  using EMergeType = ::EMergeType;

  Task<Ref<Node>> SpawnParticle(EParticleType type, Vec3 position, float removeDelay);
  Task<Ref<Node>> SpawnColorParticle(EParticleType type, Material pieceMaterial, Color color, Vec3 position,
                                     float removeDelay);
  Task<Ref<Node>> SpawnMergeParticle(EMergeType type, Material pieceMaterial, Color color, Vec3 position,
                                     float removeDelay);
};
