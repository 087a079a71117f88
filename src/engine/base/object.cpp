/*
 * Gives each object a slot and generation for Refs to test, and holds the subscriptions and tasks
 * it owns. Giving an id back raises its slot's generation, so Refs with the old pair read as null
 * even once the slot is reused.
 */
#include "engine/base/object.h"

#include <cxxabi.h>

#include "engine/async/waits.h"

namespace {

// Outlives every engine, so a Ref kept from an earlier one still reads as null.
class ObjectTable {
 public:
  ObjectId Take() {
    if (_free.empty()) {
      _free.push_back(uint32_t(_generations.size()));
      _generations.push_back(1);
      // Growing the vector may move its storage, and IsLive reads through this raw pointer, so it
      // must be set anew.
      detail::objectGenerations = _generations.data();
    }
    const uint32_t slot = _free.back();
    _free.pop_back();
    return {slot, _generations[slot]};
  }

  void GiveBack(ObjectId id) {
    // Makes a second return harmless, as when a derived class calls Expire and ~Object calls it
    // again.
    if (!id.IsLive()) return;
    ++_generations[id.slot];
    _free.push_back(id.slot);
  }

 private:
  // The filler entry takes slot 0, so the first id handed out has slot 1.
  std::vector<uint32_t> _generations{0};
  std::vector<uint32_t> _free;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

Task<> CallLater(float seconds, std::function<void()> call) {
  co_await Seconds(seconds);
  call();
}

TaskHandle KeepIn(std::vector<AnyTask>& tasks, AnyTask task) {
  // Finished tasks are dropped at each addition, so the list doesn't grow without end.
  std::erase_if(tasks, [](const AnyTask& kept) { return kept.IsDone(); });
  const TaskHandle handle(task);
  if (task.IsRunning()) tasks.push_back(std::move(task));
  return handle;
}

void StopAll(std::vector<AnyTask> tasks) {
  for (const AnyTask& task : tasks) task.Stop();
}

}  // namespace

const uint32_t* detail::objectGenerations = nullptr;

void detail::ThrowNullRef(const std::type_info& pointerType) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), std::free);
  throw std::runtime_error(fmt::format("used a null Ref to {}", name ? name.get() : pointerType.name()));
}

struct Object::Owned {
  SubscriptionGroup subscriptions;
  std::vector<AnyTask> tasks;
  std::vector<AnyTask> lastingTasks;
};

Object::Object() : _objectId(Table().Take()) {}

Object::~Object() { Expire(); }

void Object::Own(Subscription subscription) { GetOwned().subscriptions.Add(std::move(subscription)); }

TaskHandle Object::Start(AnyTask task) {
  if (task._state) task._state->ReportUnseenFailure();
  if (!AcceptsTasks()) task.Stop();
  return KeepIn(GetOwned().tasks, std::move(task));
}

TaskHandle Object::StartLasting(AnyTask task) {
  if (task._state) task._state->ReportUnseenFailure();
  return KeepIn(GetOwned().lastingTasks, std::move(task));
}

TaskHandle Object::CallAfter(float seconds, std::function<void()> call) {
  return Start(CallLater(seconds, std::move(call)));
}

void Object::StopTasks() {
  // The list is taken out first, so a task started during the stopping joins a fresh list and
  // can't upset the loop.
  if (_owned) StopAll(std::exchange(_owned->tasks, {}));
}

void Object::Expire() {
  // Ending one thing may make this object own another, so this repeats until nothing new has been
  // added.
  while (const auto owned = std::move(_owned)) {
    owned->subscriptions.Clear();
    StopAll(std::move(owned->tasks));
    StopAll(std::move(owned->lastingTasks));
  }
  Table().GiveBack(_objectId);
}

void Object::RenewId() {
  Table().GiveBack(_objectId);
  _objectId = Table().Take();
}

Object::Owned& Object::GetOwned() {
  if (!_owned) _owned = std::make_unique<Owned>();
  return *_owned;
}
