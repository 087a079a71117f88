#pragma once

#include <functional>
#include <utility>
#include <vector>

// Keeps a handler, a timer or the like alive, and ends it when dropped. It may outlive its source.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> end) : _end(std::move(end)) {}
  Subscription(Subscription&& other) noexcept : _end(std::exchange(other._end, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { Dispose(); }

  void Dispose();
  // True from subscribing until Dispose, even when the source has nothing more to send.
  explicit operator bool() const { return bool(_end); }

 private:
  std::function<void()> _end;
};

// Subscriptions that end together. It can be filled again after Clear.
class SubscriptionGroup {
 public:
  void Add(Subscription subscription);
  void Clear();
  bool IsEmpty() const { return _subscriptions.empty(); }

 private:
  std::vector<Subscription> _subscriptions;
};
