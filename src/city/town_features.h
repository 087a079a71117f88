#pragma once

#include <functional>

// What the town asks of the live features that come into it, which stand above it: the pet that walks to the
// town hall after a level, the rescue camp whose collected stick men hold the people's bubbles back, and the
// fruit stand that the bonus fruit levels bring. The app hands in the features' answers as it builds the
// services; without them the town has none of these.
struct TownFeatures {
  // Whether the sheets have turned the pets on.
  std::function<bool()> petsListed;
  // Whether the pets are on for this player now; the two below are asked only then.
  std::function<bool()> petsEnabled;
  // The next pet, as the index of its model among the citizens' characters.
  std::function<int()> currentPet;
  // Draws the pet that comes after it.
  std::function<void()> drawNextPet;
  std::function<bool()> rescueCollected;
  // Whether the bonus fruit levels are on, so that their stand may be built once.
  std::function<bool()> fruitLevelsEnabled;
  // The id of the fruit stand among the buildings; 0, which no building has, for none.
  std::function<int()> fruitStandId;
};

void SetTownFeatures(TownFeatures features);

namespace town_features {

bool PetsListed();
bool PetsEnabled();
int CurrentPet();
void DrawNextPet();
bool RescueCollected();
bool FruitLevelsEnabled();
int FruitStandId();

}  // namespace town_features
