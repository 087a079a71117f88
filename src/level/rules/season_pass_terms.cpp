/*
 * Holds one global set of season pass answers. Each getter goes through Running() and falls back
 * to zero, null, false or the normal style when no pass runs.
 */
#include "level/rules/season_pass_terms.h"

#include "engine/base/global.h"
#include "level/labeling/labeling_kinds.h"

namespace {

// The terms, while a pass runs; null otherwise.
const SeasonPassTerms* Running() {
  const SeasonPassTerms& terms = Global<SeasonPassTerms>();
  // isOn is empty until terms are set, and calling an empty std::function throws.
  return terms.isOn && terms.isOn() ? &terms : nullptr;
}

}  // namespace

// Replaces the whole set. The getters test only isOn, so the other answers must be filled in too.
void SetSeasonPassTerms(SeasonPassTerms terms) { Global<SeasonPassTerms>() = std::move(terms); }

namespace season_pass {

int MaxLives() {
  const SeasonPassTerms* terms = Running();
  return terms ? terms->maxLives() : 0;
}

const Property<bool>* PremiumClaimed() {
  const SeasonPassTerms* terms = Running();
  return terms ? terms->premiumClaimed() : nullptr;
}

bool MoreStars() {
  const SeasonPassTerms* terms = Running();
  return terms && terms->moreStars();
}

std::string GraphicStyle(bool fromUi) {
  const SeasonPassTerms* terms = Running();
  return terms ? terms->graphicStyle(fromUi) : std::string(DifficultyLevelLabeling::kNormal);
}

bool HasGraphicStyle() {
  const SeasonPassTerms* terms = Running();
  return terms && terms->hasGraphicStyle();
}

}  // namespace season_pass
