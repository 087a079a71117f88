#pragma once

#include "features/framework/feature.h"
#include "level/sequences/sequence_action.h"

// A race for stars against other players, a week at a time.
// Switched off: it is not listed among the features, and so never enabled.
class WeeklyRaceFeature : public Feature {};

namespace _Game::Features::WeeklyRace {

// Shows how the player stands in the race.
// Switched off: there is nothing to show.
class WeeklyRaceStatusUpdateAction : public Src::Flow::SequenceAction {
 public:
  using SequenceAction::SequenceAction;
  Task<> Execute() override { return {}; }
};

}  // namespace _Game::Features::WeeklyRace
