/*
 * Reports a flick by comparing where a finger is with where it was up to half a second ago. Update
 * feeds each finger's position into its own history, and OnFingerSet trims that history and tests
 * the distance.
 */
#include "board/input/swipe_recognizer.h"

#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"

namespace {

// Lengths are pixels of a screen of the reference density.
constexpr float kReferenceDpi = 200;
constexpr float kSwipeThreshold = 100;
constexpr float kBigSwipeThreshold = 200;
constexpr float kSwipeAngle = 25;
constexpr double kSwipeTimeFrame = 0.5;
constexpr double kSwipeCooldown = 1;

// Downwards it takes more, since a finger that aims drifts that way.
bool IsSwipe(Vec2 way) {
  // The angle is measured from the vertical: (20, 100) is about 11 degrees and passes, (50, 100)
  // about 27 and fails.
  if (std::atan2(std::abs(way.x), std::abs(way.y)) * math::RadToDeg >= kSwipeAngle) return false;
  // At 400 dpi the factor is 0.5, so an upward flick must exceed 200 pixels.
  const float scalingFactor = display::Dpi() > 0 ? kReferenceDpi / display::Dpi() : 1;
  return glm::length(way) * scalingFactor > (way.y > 0 ? kSwipeThreshold : kBigSwipeThreshold);
}

}  // namespace

std::optional<Vec2> SwipeRecognizer::Update() {
  std::optional<Vec2> swipe;
  for (const Touch& touch : input::Touches()) {
    if (touch.phase == TouchPhase::Began || touch.IsOver()) _fingers.erase(touch.fingerId);
    if (touch.IsOver()) continue;
    if (const auto way = OnFingerSet(_fingers[touch.fingerId], touch.position)) swipe = way;
  }
  return swipe;
}

std::optional<Vec2> SwipeRecognizer::OnFingerSet(Finger& finger, Vec2 position) {
  const double now = frame::RealTime();
  // Added before the trimming, so the history keeps at least this entry and front() stays valid.
  finger.snapshots.push_back({now, position});
  while (now - finger.snapshots.front().time >= kSwipeTimeFrame) finger.snapshots.pop_front();
  const Vec2 way = position - finger.snapshots.front().position;
  if (now < finger.mayNextSwipeAt || !IsSwipe(way)) return std::nullopt;
  // Without the pause one long flick could be reported again on the following frames.
  finger.mayNextSwipeAt = now + kSwipeCooldown;
  return way;
}
