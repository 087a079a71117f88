/*
 * Lends out pooled effects by type. OnAllSystemsReady fills the maps from type to template and
 * creates the pools, so it has to run before anything is spawned. Each spawn looks up the
 * template's name, takes an instance from the pool and, given a delay, books its return at once;
 * the coloured spawns then tint and start it.
 */
#include "level/effects/particles_manager.h"

#include "core/pools/scene_object_pool.h"
#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "level/effects/effects_templates.h"
#include "level/effects/particle_fx.h"

namespace {

template <class KeyType>
std::string ReferenceOf(const std::map<KeyType, ParticlesManager::ParticleSystemEntry>& entries,
                        KeyType type) {
  // An unknown type gives an empty name, which GetParticle turns into a null node.
  const auto found = entries.find(type);
  return found == entries.end() ? "" : found->second.particleReference;
}

}  // namespace

void ParticlesManager::OnAllSystemsReady() {
  _poolSystem = Orvalis::ServiceLocator::GetService<SceneObjectPool::SceneObjectPoolSystem>();
  Node& poolParent = GetNode().AddChild("particles_Pool");
  const auto createPools = [&](const auto& effects, auto& entriesByType) {
    for (const auto& effect : effects) {
      // For a type listed twice the first entry stays in the map.
      entriesByType.try_emplace(effect.type, effect.particleSystemEntry);
      const auto& [reference, poolSize] = effect.particleSystemEntry;
      _poolSystem->PoolsContainer().CreateObjectPool(reference, poolSize, poolParent);
    }
  };
  createPools(FxEntries(), _fxEntriesByType);
  createPools(MergeEntries(), _mergeEntriesByType);
  createPools(ClearScoreFeedbackEntries(), _clearScoreEntryByType);
}

std::string ParticlesManager::GetParticleFx(EParticleType type) const {
  return ReferenceOf(_fxEntriesByType, type);
}

std::string ParticlesManager::GetMergeFx(EMergeType type) const {
  return ReferenceOf(_mergeEntriesByType, type);
}

Task<Ref<Node>> ParticlesManager::SpawnParticle(EParticleType type, float removeDelay) {
  return SpawnParticle(type, Vec3(0), removeDelay);
}

Task<Ref<Node>> ParticlesManager::SpawnParticle(EParticleType type, Vec3 position, float removeDelay) {
  return GetParticle(GetParticleFx(type), position, removeDelay);
}

Task<Ref<Node>> ParticlesManager::SpawnColorParticle(EParticleType type, Material pieceMaterial, Color color,
                                                     float removeDelay) {
  return SpawnColorParticle(type, std::move(pieceMaterial), color, Vec3(0), removeDelay);
}

Task<Ref<Node>> ParticlesManager::SpawnColorParticle(EParticleType type, Material pieceMaterial, Color color,
                                                     Vec3 position, float removeDelay) {
  return GetParticleColor(GetParticleFx(type), std::move(pieceMaterial), color, position, removeDelay);
}

Task<Ref<Node>> ParticlesManager::SpawnMergeParticle(EMergeType type, Material pieceMaterial, Color color,
                                                     Vec3 position, float removeDelay) {
  return GetParticleColor(GetMergeFx(type), std::move(pieceMaterial), color, position, removeDelay);
}

Task<Ref<Node>> ParticlesManager::SpawnClearScoreFeedback(EClearScoreFeedbackType type, Vec3 position,
                                                          float removeDelay) {
  return GetParticle(ReferenceOf(_clearScoreEntryByType, type), position, removeDelay);
}

// The name is taken by value so that it lives in the coroutine while the pool is awaited.
Task<Ref<Node>> ParticlesManager::GetParticle(std::string templateReference, Vec3 position,
                                              float removeDelay) {
  if (templateReference.empty()) co_return nullptr;
  const Ref<Node> instance =
      co_await _poolSystem->PoolsContainer().SpawnSceneObject(templateReference, position);
  // The delay counts from the spawn. With 0 or less nothing is booked, and the instance stays out
  // until RemoveParticle or ReleasePoolParticles is called.
  if (removeDelay > 0) RemoveParticle(instance, removeDelay);
  co_return instance;
}

Task<Ref<Node>> ParticlesManager::GetParticleColor(std::string templateReference, Material pieceMaterial,
                                                   Color color, Vec3 position, float removeDelay) {
  const Ref<Node> instance = co_await GetParticle(std::move(templateReference), position, removeDelay);
  // Runs after the return has been booked, so the tint uses up none of the caller's delay. A null
  // instance passes through and is returned as null.
  PlayColor(instance, pieceMaterial, color);
  co_return instance;
}

void ParticlesManager::PlayColor(Ref<Node> instance, const Material& pieceMaterial, Color color) {
  if (!instance) return;
  // An effect without a ParticleColorFx, such as SMOKE_PIECE, is left as it is by the coloured
  // spawns.
  for (const Ref<ParticleColorFx>& fx : instance->GetAllInChildren<ParticleColorFx>())
    fx->Play(pieceMaterial, color);
}

void ParticlesManager::RemoveParticle(Ref<Node> instance, float delay) {
  if (!instance) return;
  // Puts the whole instance back on the default layer, so that its next user does not inherit
  // another. This happens now, not when the delay ends: a caller of a spawn with a delay can still
  // choose a layer after awaiting it.
  instance->SetLayerRecursively(Layers::DEFAULT_INT);
  _poolSystem->PoolsContainer().ReleaseSceneObject(instance, delay);
}

// Names no pool: the call goes to the service's whole container, and the pools themselves are not
// created again here.
void ParticlesManager::ReleasePoolParticles() { _poolSystem->PoolsContainer().ReleaseAllIntances(); }
