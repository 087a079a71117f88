#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

// Delayed, conditional and repeating actions on any host; they end when the host turns inactive.
// `IsUnscaleTime` counts real time in place of game time.
class RoutinesComponent {
 public:
  static void StartSchedule(Component& behaviour, float delay, Action action, bool IsUnscaleTime);
  // A key that is running already is refused.
  static void StartScheduleLoop(Component& behaviour, const std::string& key, float delay, Action action,
                                bool IsUnscaleTime);
  // The cycle that is waiting still calls the action once more.
  static void StopScheduleLoop(const std::string& key);
  static void Schedile_Untils(Component& behaviour, std::function<bool()> waitUntil, Action action);
};

// The same on a host of its own, which lives for the whole app and keeps its own keys.
class RoutinesMng : public Component {
 public:
  // The first one that started.
  static Ref<RoutinesMng> instance();
  static Task<> DoAction(float delay, Action action, bool IsUnscaleTime);
  static void Run(AnyTask routine);

  void StartSchedule(float delay, Action action, bool IsUnscaleTime);
  void StartScheduleLoop(const std::string& key, float delay, Action action, bool IsUnscaleTime);
  void StopScheduleLoop(const std::string& key);
  void Schedile_Untils(std::function<bool()> waitUntil, Action action);

  void OnStarted() override;

 private:
  std::set<std::string> LoopKeys;
};
