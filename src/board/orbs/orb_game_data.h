#pragma once

#include "board/orbs/orb_definition.h"

// A tuning asset: the orb's settings for levels that have none of their own.
class OrbGameData {
 public:
  OrbDefinition _orbDef;

  void Fields(Archive& archive);
};
