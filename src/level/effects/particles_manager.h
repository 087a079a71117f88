#pragma once

#include <map>
#include <string>

#include "core/services/system.h"
#include "core/tuning/piece_tuning.h"
#include "engine/async/task.h"
#include "engine/render/material.h"

namespace SceneObjectPool {
class SceneObjectPoolSystem;
}

// Plays pooled one-shot effects. Each goes back to its pool after `removeDelay` seconds, if that is above 0.
// The first spawn of an effect takes a frame, so give the task an owner:
// Start(particles->SpawnParticle(...)). A key without an effect gives null.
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
  enum class EClearScoreFeedbackType { SOLO = 0, COMBO = 1 };

  // A template, and how many instances of it are made when it is first used.
  struct ParticleSystemEntry {
    std::string particleReference;
    int poolNumberElements = 0;
  };

  void OnAllSystemsReady() override;

  Task<Ref<Node>> SpawnParticle(EParticleType type, float removeDelay);
  Task<Ref<Node>> SpawnParticle(EParticleType type, Vec3 position, float removeDelay);
  Task<Ref<Node>> SpawnColorParticle(EParticleType type, Material pieceMaterial, Color color,
                                     float removeDelay);
  Task<Ref<Node>> SpawnColorParticle(EParticleType type, Material pieceMaterial, Color color, Vec3 position,
                                     float removeDelay);
  Task<Ref<Node>> SpawnMergeParticle(EMergeType type, Material pieceMaterial, Color color, Vec3 position,
                                     float removeDelay);
  Task<Ref<Node>> SpawnClearScoreFeedback(EClearScoreFeedbackType type, Vec3 position, float removeDelay);

  // The template's key; empty if there is none.
  std::string GetParticleFx(EParticleType type) const;
  std::string GetMergeFx(EMergeType type) const;
  Task<Ref<Node>> GetParticle(std::string templateReference, Vec3 position, float removeDelay);
  static void PlayColor(Ref<Node> instance, const Material& pieceMaterial, Color color);

  void RemoveParticle(Ref<Node> instance, float delay);
  // Takes back every instance of every pool.
  void ReleasePoolParticles();

 private:
  Task<Ref<Node>> GetParticleColor(std::string templateReference, Material pieceMaterial, Color color,
                                   Vec3 position, float removeDelay);

  std::map<EParticleType, ParticleSystemEntry> _fxEntriesByType;
  std::map<EMergeType, ParticleSystemEntry> _mergeEntriesByType;
  std::map<EClearScoreFeedbackType, ParticleSystemEntry> _clearScoreEntryByType;
  Ref<SceneObjectPool::SceneObjectPoolSystem> _poolSystem;
};
