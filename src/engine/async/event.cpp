#include "engine/async/event.h"

#include "engine/base/logging.h"

namespace detail {
namespace {

int liveHandlers = 0;

struct Slot {
  std::function<void(const void*)> handler;
  bool ended = false;

  // Whether it was live until now.
  bool End() {
    if (std::exchange(ended, true)) return false;
    --liveHandlers;
    return true;
  }
};

}  // namespace

struct HandlerList::Shared {
  std::vector<std::shared_ptr<Slot>> slots;
  int callDepth = 0;
  // Of the slots, those that have ended.
  size_t ended = 0;

  // Slots stay in place while any call walks over them. The list is swept once half of it has ended, so that
  // ending many subscriptions one by one, as the many challenges of a long save do at the end, takes time in
  // proportion to their number, not to its square.
  void DropEnded() {
    if (callDepth > 0 || ended == 0 || ended * 2 < slots.size()) return;
    // Destroying a handler can end other subscriptions, so it waits until the list is whole again.
    std::vector<std::shared_ptr<Slot>> dropped;
    for (auto& slot : slots) {
      if (slot->ended) dropped.push_back(std::move(slot));
    }
    std::erase(slots, nullptr);
    ended = 0;
  }
};

Subscription HandlerList::Add(std::function<void(const void*)> handler) {
  if (!_shared) _shared = std::make_shared<Shared>();
  const auto slot = std::make_shared<Slot>(std::move(handler));
  _shared->slots.push_back(slot);
  ++liveHandlers;
  return Subscription([weakList = std::weak_ptr(_shared), weakSlot = std::weak_ptr(slot)] {
    const auto slot = weakSlot.lock();
    if (!slot || !slot->End()) return;
    if (const auto list = weakList.lock()) {
      ++list->ended;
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

bool HandlerList::IsEmpty() const { return !_shared || _shared->ended == _shared->slots.size(); }

int HandlerList::LiveCount() { return liveHandlers; }

}  // namespace detail
