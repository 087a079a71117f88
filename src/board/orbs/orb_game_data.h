#pragma once

#include "board/orbs/orb_definition.h"

// A tuning asset: the orb's settings for levels that have none of their own.
class OrbGameData {
 public:
  OrbDefinition _orbDef;
  // Chains of at least this many merges send their points by a flight; shorter ones give them at once.
  int _limitChainCountStartHavingParticles = 2;

  void Fields(Archive& archive);
};
