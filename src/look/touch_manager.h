#pragma once

#include <array>
#include <optional>

#include "engine/async/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace Touches {

// One finger's way over the screen, in pixels.
struct TouchInfo {
  enum class TouchMoveDirection { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3, OTHER = 4 };
  static constexpr float MaxSnapDelta = 0.7071068f;

  static float GetDPI();

  void UpdatePosition(Vec2 newPosition);
  // Within a hundredth of an inch of where it began.
  bool IsStationary() const;
  bool IsTap() const { return IsStationary(); }
  TouchMoveDirection GetTouchMoveDirection() const;

  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  // The previous position minus the current one: it points against the movement.
  Vec2 delta{0};
  Vec2 position{0};
  Vec2 previousPosition{0};
  Vec2 startPosition{0};
  float startTime = 0;
};

// Tells the board and the city of the touches that are not on the interface, late in each frame. The mouse is
// finger 0.
class TouchManager : public Component {
 public:
  static constexpr int MaxTouches = 10;

  static Event<TouchInfo>& TouchBeganEvent();
  static Event<TouchInfo>& TouchEndedEvent();
  static Event<TouchInfo>& TouchMoveEvent();
  // Every frame in which the finger rests.
  static Event<TouchInfo>& TouchHoldEvent();
  static Event<>& TouchTapEvent();
  // By a drag, or by an arrow key.
  static Event<>& MoveUpEvent();
  static Event<>& MoveRightEvent();
  static Event<>& MoveDownEvent();
  static Event<>& MoveLeftEvent();

  // The number of slots, not of fingers that are down.
  static int TouchCount() { return MaxTouches; }
  // Forgets every finger.
  static void Clean();
  static bool IsFingerOverUI(int fingerId);

  void OnCreated() override;
  void OnLateFrame() override;

  float touchStationaryDelta = 0;
  bool discardUIClicks = true;

 private:
  void Process(const Touch& touch) const;
};

}  // namespace Touches
