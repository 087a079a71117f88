#pragma once

#include "features/framework/feature.h"

// The numbers are the pets' places in the citizen settings' list of characters.
enum class EPet { Cat = 0, Dog = 1 };

// Switched off: it is not listed among the features, so no pet ever comes.
// Brings a pet to the town hall after each won level.
class PetsFeature : public Feature {
 public:
  EPet CurrentPet() const { return EPet::Cat; }
  void GetRandomPet() {}

 protected:
  void Enable() override {}
  void Disable() override {}
};
