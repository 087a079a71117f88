#include "level/effects/particles_manager.h"

Task<Ref<Node>> ParticlesManager::SpawnParticle(EParticleType, Vec3, float) { co_return nullptr; }

Task<Ref<Node>> ParticlesManager::SpawnColorParticle(EParticleType, Material, Color, Vec3, float) {
  co_return nullptr;
}

Task<Ref<Node>> ParticlesManager::SpawnMergeParticle(EMergeType, Material, Color, Vec3, float) {
  co_return nullptr;
}
