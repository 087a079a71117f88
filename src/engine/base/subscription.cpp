#include "engine/base/subscription.h"

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  // The old one ends last, so that what its end sets off finds the new one in place.
  const Subscription old(std::exchange(_end, std::exchange(other._end, nullptr)));
  return *this;
}

void Subscription::Dispose() {
  if (const auto end = std::exchange(_end, nullptr)) end();
}

void SubscriptionGroup::Add(Subscription subscription) {
  if (subscription) _subscriptions.push_back(std::move(subscription));
}

void SubscriptionGroup::Clear() { std::exchange(_subscriptions, {}); }
