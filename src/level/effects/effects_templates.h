#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "level/effects/particles_manager.h"

// One effect of the particle service: its key, its pool and how it is built.
template <class KeyType>
struct SpawnEntry {
  KeyType type;
  ParticlesManager::ParticleSystemEntry particleSystemEntry;
  Node::Builder build;
};

std::vector<SpawnEntry<ParticlesManager::EParticleType>> FxEntries();
std::vector<SpawnEntry<EMergeType>> MergeEntries();
std::vector<SpawnEntry<ParticlesManager::EClearScoreFeedbackType>> ClearScoreFeedbackEntries();

// The templates of all those entries.
void RegisterEffectsTemplates();

// Effects too rare to pool. The first three are one unit in radius.
void BuildBlastEffect(Node& root);
void BuildStarBurstEffect(Node& root);
void BuildCannonHitEffect(Node& root);
void BuildFireworkEffect(Node& root);
// Plays one of them, and removes it when it is over.
void PlayEffect(const Node::Builder& build, Vec3 position, float scale);
