/*
 * Gathers the particle systems once, at creation, and polls them each frame; one added later is
 * not watched, and a node without any goes on its first frame.
 */
#include "look/animation/particle_helpers.h"

#include "engine/render/particle_system.h"
#include "engine/scene/node.h"

void AutodestroyFx::OnCreated() { _allSystems = GetNode().GetAllInChildren<ParticleSystem>(); }

void AutodestroyFx::OnFrame() {
  const auto isPlaying = [](const Ref<ParticleSystem>& system) { return system && system->IsPlaying(); };
  if (std::ranges::none_of(_allSystems, isPlaying)) GetNode().Destroy();
}

void ParticleSystemResetTrigger::ResetParticles() { fx->Play(); }
