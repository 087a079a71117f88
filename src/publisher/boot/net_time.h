#pragma once

#include <optional>
#include <string>

#include "core/utils/date_time.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

// A local wall-clock time that the device's clock setting cannot move: taken once from the "Date"
// header of whichever source answers first, then advanced by real time.
class NetTime : public Component {
 public:
  static constexpr int ServeTimeOut = 5;

  // The device's local time until a source has answered.
  static DateTime GetTimeNow();
  static std::optional<DateTime> TryGetTimeNow();

  void OnCreated() override;
  void OnStarted() override;

 private:
  Task<> AskUntilAnswered();
  Task<> Ask(std::string url);

  DateTime datetimeStart;
  bool IsGetInitDateTime = false;
};
