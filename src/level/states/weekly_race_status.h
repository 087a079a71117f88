#pragma once

#include <functional>

#include "engine/async/task.h"

// What the lose state asks of the weekly race, a live feature above the game of balls, as the player gives a
// lost level up: whether the race runs, and its status shown. The app hands in the race's answers as it
// builds the services; without them no race runs.
struct WeeklyRaceStatus {
  std::function<bool()> isOn;
  // Ends once the player has seen what the race has to show. Asked only while it runs.
  std::function<Task<>()> show;
};

void SetWeeklyRaceStatus(WeeklyRaceStatus status);

namespace weekly_race {

bool IsOn();
Task<> ShowStatus();

}  // namespace weekly_race
