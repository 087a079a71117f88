#include "engine/async/event.h"

#include "engine/base/logging.h"

namespace detail {
namespace {

int liveHandlers = 0;

struct Slot {
  std::function<void(const void*)> handler;
  bool ended = false;

  void End() {
    if (!std::exchange(ended, true)) --liveHandlers;
  }
};

}  // namespace

struct HandlerList::Shared {
  std::vector<std::shared_ptr<Slot>> slots;
  int callDepth = 0;
  bool hasEnded = false;

  // Slots stay in place while any call walks over them.
  void DropEnded() {
    if (callDepth > 0 || !std::exchange(hasEnded, false)) return;
    // Destroying a handler can end other subscriptions, so it waits until the list is whole again.
    std::vector<std::shared_ptr<Slot>> dropped;
    for (auto& slot : slots) {
      if (slot->ended) dropped.push_back(std::move(slot));
    }
    std::erase(slots, nullptr);
  }
};

Subscription HandlerList::Add(std::function<void(const void*)> handler) {
  if (!_shared) _shared = std::make_shared<Shared>();
  const auto slot = std::make_shared<Slot>(std::move(handler));
  _shared->slots.push_back(slot);
  ++liveHandlers;
  return Subscription([weakList = std::weak_ptr(_shared), weakSlot = std::weak_ptr(slot)] {
    if (const auto slot = weakSlot.lock()) slot->End();
    if (const auto list = weakList.lock()) {
      list->hasEnded = true;
      list->DropEnded();
    }
  });
}

void HandlerList::Call(const void* arguments) const {
  if (!_shared || _shared->slots.empty()) return;
  const auto list = _shared;
  ++list->callDepth;
  for (size_t i = 0, count = list->slots.size(); i < count; ++i) {
    Slot& slot = *list->slots[i];
    if (!slot.ended) Guarded([&] { slot.handler(arguments); });
  }
  --list->callDepth;
  list->DropEnded();
}

void HandlerList::Clear() {
  if (const auto list = std::move(_shared)) {
    for (const auto& slot : list->slots) slot->End();
  }
}

bool HandlerList::IsEmpty() const {
  return !_shared || std::ranges::all_of(_shared->slots, [](const auto& slot) { return slot->ended; });
}

int HandlerList::LiveCount() { return liveHandlers; }

}  // namespace detail
