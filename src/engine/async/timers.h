#pragma once

#include <functional>

#include "engine/base/subscription.h"

// Calls that come later, for as long as their subscription is held. None comes in the frame it was asked in.
namespace timers {

enum class Clock { Scaled, Real };

Subscription After(double seconds, std::function<void()> call, Clock clock = Clock::Scaled);
Subscription AfterFrames(int frames, std::function<void()> call);
// First after one period, and at most once a frame.
Subscription Every(double seconds, std::function<void()> call, Clock clock = Clock::Scaled);
Subscription EveryFrame(std::function<void()> call);

}  // namespace timers
