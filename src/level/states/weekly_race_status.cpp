/*
 * Keeps the race's callbacks in one global and checks each before calling it, so without them the
 * race counts as off.
 */
#include "level/states/weekly_race_status.h"

#include "engine/base/global.h"

void SetWeeklyRaceStatus(WeeklyRaceStatus status) { Global<WeeklyRaceStatus>() = std::move(status); }

namespace weekly_race {

bool IsOn() {
  const auto& isOn = Global<WeeklyRaceStatus>().isOn;
  return isOn && isOn();
}

Task<> ShowStatus() {
  const auto& show = Global<WeeklyRaceStatus>().show;
  if (show) co_await show();
}

}  // namespace weekly_race
