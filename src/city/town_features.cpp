/*
 * Keeps one shared set of callbacks and looks it up afresh for each question, so SetTownFeatures
 * takes effect at once and replaces all the answers together, even with those it leaves empty.
 */
#include "city/town_features.h"

#include "engine/base/global.h"

namespace {

// The answer of `question`, or `otherwise` where the app has handed none.
template <class Answer>
auto Ask(const std::function<Answer()>& question, Answer otherwise) {
  // Calling an empty std::function would throw, so a question without an answer gives the
  // fallback, false or 0.
  return question ? question() : otherwise;
}

}  // namespace

void SetTownFeatures(TownFeatures features) { Global<TownFeatures>() = std::move(features); }

namespace town_features {

bool PetsListed() { return Ask(Global<TownFeatures>().petsListed, false); }
bool PetsEnabled() { return Ask(Global<TownFeatures>().petsEnabled, false); }
int CurrentPet() { return Ask(Global<TownFeatures>().currentPet, 0); }

void DrawNextPet() {
  if (const auto& draw = Global<TownFeatures>().drawNextPet) draw();
}

bool RescueCollected() { return Ask(Global<TownFeatures>().rescueCollected, false); }
bool FruitLevelsEnabled() { return Ask(Global<TownFeatures>().fruitLevelsEnabled, false); }
int FruitStandId() { return Ask(Global<TownFeatures>().fruitStandId, 0); }

}  // namespace town_features
