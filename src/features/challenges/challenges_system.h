#pragma once

#include "core/services/system.h"

class JsonComposedPersistentData;

// Counts the player's progress towards the goals of quests and duels.
// Switched off: the challenges and their save record.
class ChallengesSystem : public AssetSystem {
 public:
  // Null while there is no record.
  JsonComposedPersistentData* Data() const { return nullptr; }
};
