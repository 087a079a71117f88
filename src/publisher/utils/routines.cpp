/*
 * Runs delayed, conditional and repeating actions as coroutines on a host component. A repeating
 * one has no handle: it runs while its key is in a set, so StartLoop inserts the key, Loop looks
 * it up before each wait and StopLoop erases it. Loops on arbitrary hosts share one global set.
 */
#include "publisher/utils/routines.h"

#include "engine/engine.h"

namespace {

using Keys = std::set<std::string>;

struct Shared {
  Ref<RoutinesMng> instance;
  Keys hostedLoops;
};

// `keys` outlives the host.
Task<> Loop(const Keys* keys, std::string key, float delay, Action action, bool isUnscaleTime) {
  while (keys->contains(key)) co_await RoutinesMng::DoAction(delay, action, isUnscaleTime);
  logging::Info("暂停该{}协成", key);
}

void StartLoop(Component& host, Keys& keys, const std::string& key, float delay, Action action,
               bool isUnscaleTime) {
  // The key goes in before the loop starts, since Loop ends at once if it is missing. A duplicate
  // is logged, and the running loop keeps its own delay and action.
  if (!keys.insert(key).second) return logging::Error("已经包含该{}的循环协成,请检查代码是否有误", key);
  host.Start(Loop(&keys, key, delay, std::move(action), isUnscaleTime));
}

void StopLoop(Keys& keys, const std::string& key) {
  if (keys.erase(key) == 0) logging::Info("暂停该{}协成失败,不存在此协成或此协成已经暂停", key);
}

// Taken by value, so the coroutine keeps both alive while it waits, after the caller has returned.
Task<> DoWhen(std::function<bool()> condition, Action action) {
  co_await WaitUntil(condition);
  CallIfSet(action);
}

}  // namespace

void RoutinesComponent::StartSchedule(Component& behaviour, float delay, Action action, bool IsUnscaleTime) {
  behaviour.Start(RoutinesMng::DoAction(delay, std::move(action), IsUnscaleTime));
}

void RoutinesComponent::StartScheduleLoop(Component& behaviour, const std::string& key, float delay,
                                          Action action, bool IsUnscaleTime) {
  StartLoop(behaviour, Global<Shared>().hostedLoops, key, delay, std::move(action), IsUnscaleTime);
}

void RoutinesComponent::StopScheduleLoop(const std::string& key) {
  StopLoop(Global<Shared>().hostedLoops, key);
}

void RoutinesComponent::Schedile_Untils(Component& behaviour, std::function<bool()> waitUntil,
                                        Action action) {
  behaviour.Start(DoWhen(std::move(waitUntil), std::move(action)));
}

Ref<RoutinesMng> RoutinesMng::instance() { return Global<Shared>().instance; }
void RoutinesMng::Run(AnyTask routine) { instance()->Start(std::move(routine)); }

void RoutinesMng::OnStarted() {
  // A later one leaves the slot alone and is not kept across scenes.
  if (instance()) return;
  Global<Shared>().instance = this;
  scenes::KeepAcrossScenes(GetNode());
}

// Also one round of Loop, so a loop with a delay of 5 first acts after 5 seconds, not at once.
Task<> RoutinesMng::DoAction(float delay, Action action, bool IsUnscaleTime) {
  const Wait wait = IsUnscaleTime ? RealSeconds(delay) : Seconds(delay);
  co_await wait;
  CallIfSet(action);
}

void RoutinesMng::StartSchedule(float delay, Action action, bool IsUnscaleTime) {
  RoutinesComponent::StartSchedule(*this, delay, std::move(action), IsUnscaleTime);
}

// The same key may also run in `hostedLoops`; each stop method reaches its own set alone.
void RoutinesMng::StartScheduleLoop(const std::string& key, float delay, Action action, bool IsUnscaleTime) {
  StartLoop(*this, LoopKeys, key, delay, std::move(action), IsUnscaleTime);
}

void RoutinesMng::StopScheduleLoop(const std::string& key) { StopLoop(LoopKeys, key); }

void RoutinesMng::Schedile_Untils(std::function<bool()> waitUntil, Action action) {
  RoutinesComponent::Schedile_Untils(*this, std::move(waitUntil), std::move(action));
}
