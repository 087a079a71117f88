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

// The pool of the daily bonus's days, which appear on its screen one after another. The feature stands above
// the level, so it registers the template itself, on a canvas and so in its units.
inline constexpr char kDailyBonusItemTemplate[] = "Effects/DailyBonusItem";

// An entry without a build is registered by the folder that owns its template.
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
