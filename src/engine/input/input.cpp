/*
 * Collects touches, keys, wheel turns and text as they are fed, and turns them once a frame into
 * the state that the query functions read. BeginFrame does this in the Input phase; an event that
 * would hide an earlier one stays queued for a later frame. The composition and the wish for text
 * entry skip the queues and apply at once. Mouse builds on the feed functions and plays finger 0,
 * plus a mirrored second finger for a pinch.
 */
#include "engine/input/input.h"

#include "engine/async/event.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"

namespace input {
namespace {

using KeySet = std::array<bool, size_t(KeyCode::Count)>;

// Turns what was fed since the last frame into this frame's state.
struct Input {
  std::deque<Touch> fedTouches;
  std::deque<std::pair<KeyCode, bool>> fedKeys;
  float fedWheel = 0;
  std::string fedText;

  std::vector<Touch> touches;
  Vec2 pointer{0};
  float wheel = 0;
  KeySet held{};
  KeySet changed{};
  std::string text;
  std::string composition;
  bool textEntry = false;
  Event<> keyBlocks;  // Never fired: its subscribers are the blocks.
  // The callback keeps `this`, so the object must not move. As the last member, it is created
  // after the fields that BeginFrame uses and destroyed before them.
  Subscription tick = frame::On(Phase::Input, [this] { BeginFrame(); });

  void BeginFrame() {
    // A finished touch has been visible for one frame by now. It has to go before the queue is
    // applied, so that its finger can begin anew.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
    while (!fedTouches.empty() && Apply(fedTouches.front())) fedTouches.pop_front();
    changed = {};
    while (!fedKeys.empty() && Apply(fedKeys.front().first, fedKeys.front().second)) fedKeys.pop_front();
    wheel = std::exchange(fedWheel, 0);
    text = std::exchange(fedText, {});
  }

  // False when the event must wait for the next frame, so that nobody misses a beginning or an end.
  bool Apply(const Touch& event) {
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    // A press, a move and a release fed together thus take three frames: Began, Moved, Ended. The
    // queue stops at the event that waits, so later ones of other fingers wait too and the order
    // is kept.
    if (touch != touches.end() && (touch->phase == TouchPhase::Began || touch->IsOver())) return false;
    // Done before the touch is looked at, so the pointer also follows moves without a press. A
    // cancellation carries no position and must not move it.
    if (event.fingerId == 0 && event.phase != TouchPhase::Canceled) pointer = event.position;
    if (touch == touches.end()) {
      if (event.phase == TouchPhase::Began) touches.push_back(event);
    } else if (event.phase == TouchPhase::Canceled) {
      touch->phase = TouchPhase::Canceled;
    } else {
      // A last move is shown before the end, or a quick flick would be let go where it began.
      const bool moved = event.position != touch->position;
      if (event.IsOver() && !moved && touch->phase == TouchPhase::Stationary) {
        touch->phase = event.phase;
        return true;
      }
      // Several moves in one frame add up: steps of 3 and 4 show as a single move with a delta of
      // 7.
      if (moved)
        *touch = {event.fingerId, TouchPhase::Moved, event.position,
                  touch->delta + event.position - touch->position};
      return !event.IsOver();
    }
    return true;
  }

  bool Apply(KeyCode key, bool down) {
    // Takes one event a frame for each key, so a key tapped within a frame is pressed in this one
    // and released in the next.
    if (changed[size_t(key)]) return false;
    // A repeated key-down for a held key changes nothing, so it does not count as a new press.
    changed[size_t(key)] = std::exchange(held[size_t(key)], down) != down;
    return true;
  }
};

Input& State() { return Global<Input>(); }

}  // namespace

// Views the live list, which the next BeginFrame changes; copy what must last longer.
std::span<const Touch> Touches() { return State().touches; }

std::optional<Touch> FindTouch(int fingerId) {
  const auto touch = std::ranges::find(State().touches, fingerId, &Touch::fingerId);
  return touch == State().touches.end() ? std::nullopt : std::optional(*touch);
}

Vec2 PointerPosition() { return State().pointer; }
float Wheel() { return State().wheel; }
bool KeyPressed(KeyCode key) { return State().changed[size_t(key)] && KeyHeld(key); }
bool KeyHeld(KeyCode key) { return State().held[size_t(key)] && !State().keyBlocks.HasSubscribers(); }
// Reads the state directly and not through KeyHeld, so a release is reported even while keys are
// blocked.
bool KeyReleased(KeyCode key) { return State().changed[size_t(key)] && !State().held[size_t(key)]; }
// Only the subscription's existence counts, which KeyHeld asks for; the keys stay blocked as long
// as one is left.
Subscription BlockKeys() {
  return State().keyBlocks.Subscribe([] {});
}
const std::string& TypedText() { return State().text; }
const std::string& Composition() { return State().composition; }
void SetTextEntry(bool wanted) { State().textEntry = wanted; }
bool IsTextEntryWanted() { return State().textEntry; }

namespace feed {

void Press(int fingerId, Vec2 position) {
  State().fedTouches.push_back({fingerId, TouchPhase::Began, position});
}
void Move(int fingerId, Vec2 position) {
  State().fedTouches.push_back({fingerId, TouchPhase::Moved, position});
}
void Release(int fingerId, Vec2 position) {
  State().fedTouches.push_back({fingerId, TouchPhase::Ended, position});
}
void Wheel(float notches) { State().fedWheel += notches; }
void KeyDown(KeyCode key) { State().fedKeys.emplace_back(key, true); }
void KeyUp(KeyCode key) { State().fedKeys.emplace_back(key, false); }
void Text(std::string text) { State().fedText += text; }
void Composition(std::string text) { State().composition = std::move(text); }

void CancelAll() {
  // Presses still waiting are dropped and never show. Touches already visible get a cancellation,
  // and every key gets a release, which does nothing for keys that are up.
  State().fedTouches.clear();
  for (const Touch& touch : State().touches)
    State().fedTouches.push_back({touch.fingerId, TouchPhase::Canceled});
  for (int key = 0; key < int(KeyCode::Count); ++key) KeyUp(KeyCode(key));
}

namespace {

// Reflects a point through the centre: on a screen of 800 by 600, (100, 200) becomes (700, 400).
Vec2 Mirrored(Vec2 screen) { return display::Size() - screen; }

}  // namespace

void Mouse::Press(Vec2 at, bool pinchKeyHeld) {
  _at = at;
  _held = true;
  feed::Press(0, at);
  if (pinchKeyHeld) StartPinch();
}

void Mouse::Move(Vec2 at) {
  // Remembered because the pinch key can go down later, without a position of its own.
  _at = at;
  feed::Move(0, at);
  if (_pinching) feed::Move(kMirroredFinger, Mirrored(at));
}

void Mouse::Release(Vec2 at) {
  _at = at;
  _held = false;
  feed::Release(0, at);
  if (std::exchange(_pinching, false)) feed::Release(kMirroredFinger, Mirrored(at));
}

void Mouse::PressPinchKey() {
  if (_held) StartPinch();
}

// Feeds nothing; it only forgets the button and the pinch, so that a later pinch key starts no
// finger.
void Mouse::Cancel() { _held = _pinching = false; }

void Mouse::StartPinch() {
  // The exchange keeps a second call during a pinch from pressing the mirrored finger again.
  if (!std::exchange(_pinching, true)) feed::Press(kMirroredFinger, Mirrored(_at));
}

}  // namespace feed
}  // namespace input
