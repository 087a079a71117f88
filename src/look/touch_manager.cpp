/*
 * Turns the engine's raw touches into began, moved, held, ended, tap and direction events. Late in
 * each frame OnLateFrame hands touches to Process, which looks up the finger's record and passes
 * it to Hold, Move or End; these change a copy, and Report stores it and fires the event. Slots
 * and events live in one global TouchState, which the static accessors read too. A filled slot
 * means that the finger is being followed.
 */
#include "look/touch_manager.h"

#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/ui/pointer.h"

namespace Touches {
namespace {

using Direction = TouchInfo::TouchMoveDirection;

// In the order of TouchMoveDirection, because OnLateFrame uses the index here as the index into
// movedIn: Right is 1 in both.
constexpr std::array arrowKeycodes{KeyCode::Up, KeyCode::Right, KeyCode::Down, KeyCode::Left};

struct TouchState {
  std::array<std::optional<TouchInfo>, TouchManager::MaxTouches> touchCache;
  float StationaryDelta = 0;
  Event<TouchInfo> began;
  Event<TouchInfo> ended;
  Event<TouchInfo> moved;
  Event<TouchInfo> held;
  Event<> tapped;
  std::array<Event<>, size_t(Direction::OTHER)> movedIn;
};

TouchState& State() { return Global<TouchState>(); }

TouchInfo NewRecord(const Touch& touch) {
  return {.id = touch.fingerId,
          .position = touch.position,
          .previousPosition = touch.position,
          .startPosition = touch.position,
          .startTime = float(frame::RealTime())};
}

// Stores the record before firing, so the slot is already up to date while the listeners run.
void Report(TouchInfo record, TouchPhase phase, const Event<TouchInfo>& event) {
  record.phase = phase;
  State().touchCache[record.id] = record;
  event.Fire(record);
}

void Hold(TouchInfo record, Vec2 position) {
  record.UpdatePosition(position);
  Report(record, TouchPhase::Stationary, State().held);
}

void Move(TouchInfo record, Vec2 position) {
  record.UpdatePosition(position);
  // Near its start a finger counts as resting, so jitter gives held and no direction. Hold takes
  // in the same position again, which leaves that record with a zero delta.
  if (record.IsStationary()) return Hold(record, position);
  Report(record, TouchPhase::Moved, State().moved);
  const Direction direction = record.GetTouchMoveDirection();
  if (direction != Direction::OTHER) State().movedIn[size_t(direction)].Fire();
}

void End(TouchInfo record, Vec2 position) {
  record.UpdatePosition(position);
  if (record.IsTap()) State().tapped.Fire();
  Report(record, TouchPhase::Ended, State().ended);
  // Report has just filled the slot again, so it can only be emptied after it.
  State().touchCache[record.id].reset();
}

}  // namespace

float TouchInfo::GetDPI() { return display::Dpi() > 0 ? display::Dpi() : 160; }

void TouchInfo::UpdatePosition(Vec2 newPosition) {
  previousPosition = std::exchange(position, newPosition);
  delta = previousPosition - position;
}

// At 160 dpi the radius is 1.6 pixels, at 400 dpi it is 4. Neither the path nor the time counts.
bool TouchInfo::IsStationary() const { return glm::distance(startPosition, position) < GetDPI() * 0.01f; }

Direction TouchInfo::GetTouchMoveDirection() const {
  if (glm::length(delta) < State().StationaryDelta) return Direction::OTHER;
  const Vec2 share = glm::abs(math::Normalized(delta));
  if (share.x == share.y) return Direction::OTHER;
  // A drag from (100, 100) to (130, 110) has delta (-30, -10) and a share of about (0.95, 0.32).
  // That x is not below 0.7071, so the drag is horizontal, and the negative delta.x makes it
  // RIGHT.
  if (share.x < MaxSnapDelta) return delta.y > 0 ? Direction::DOWN : Direction::UP;
  return delta.x > 0 ? Direction::LEFT : Direction::RIGHT;
}

Event<TouchInfo>& TouchManager::TouchBeganEvent() { return State().began; }
Event<TouchInfo>& TouchManager::TouchEndedEvent() { return State().ended; }
Event<TouchInfo>& TouchManager::TouchMoveEvent() { return State().moved; }
Event<TouchInfo>& TouchManager::TouchHoldEvent() { return State().held; }
Event<>& TouchManager::TouchTapEvent() { return State().tapped; }
Event<>& TouchManager::MoveUpEvent() { return State().movedIn[size_t(Direction::UP)]; }
Event<>& TouchManager::MoveRightEvent() { return State().movedIn[size_t(Direction::RIGHT)]; }
Event<>& TouchManager::MoveDownEvent() { return State().movedIn[size_t(Direction::DOWN)]; }
Event<>& TouchManager::MoveLeftEvent() { return State().movedIn[size_t(Direction::LEFT)]; }

// Listeners stay subscribed. A finger that is still down gets a fresh record, with a new start
// position, once Process accepts it again.
void TouchManager::Clean() { State().touchCache = {}; }

bool TouchManager::IsFingerOverUI(int fingerId) { return ui::IsPointerOver(fingerId); }

// Copied once, so a later change of the field has no effect on the directions.
void TouchManager::OnCreated() { State().StationaryDelta = touchStationaryDelta; }

void TouchManager::OnLateFrame() {
  for (const Touch& touch : input::Touches()) {
    if (touch.fingerId < MaxTouches) Process(touch);
  }
  for (size_t i = 0; i < arrowKeycodes.size(); ++i) {
    if (input::KeyPressed(arrowKeycodes[i])) State().movedIn[i].Fire();
  }
}

void TouchManager::Process(const Touch& touch) const {
  const std::optional<TouchInfo> known = State().touchCache[touch.fingerId];
  const TouchInfo record = known.value_or(NewRecord(touch));
  const auto overInterface = [&] { return IsFingerOverUI(touch.fingerId); };
  switch (touch.phase) {
    case TouchPhase::Began:
      if (!overInterface()) Report(NewRecord(touch), TouchPhase::Began, State().began);
      return;
    case TouchPhase::Moved:
      // A finger that began on the interface has no record. When it moves off, it is followed from
      // that point without a began event, while a finger already followed stays so over the
      // interface.
      if (known || !overInterface()) Move(record, touch.position);
      return;
    case TouchPhase::Stationary:
      if (known || !discardUIClicks || !overInterface()) Hold(record, touch.position);
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (known) End(record, touch.position);
      return;
  }
}

}  // namespace Touches
