#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/base/math.h"
#include "engine/base/subscription.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger, or the left mouse button as finger 0. It never begins and ends in the same frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  // In screen pixels from the bottom left, and the way it came since the last frame.
  Vec2 position{0};
  Vec2 delta{0};

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Escape stands for a phone's back key.
enum class KeyCode {
  Space,
  Left,
  Right,
  Up,
  Down,
  Escape,
  Enter,
  Backspace,
  Control,
  Command,
  Paste,
  A,
  S,
  D,
  Z,
  Count
};

// What the player does this frame.
namespace input {

std::span<const Touch> Touches();
std::optional<Touch> FindTouch(int fingerId);
// Where finger 0 is or last was; a mouse moves it with no button held too.
Vec2 PointerPosition();
// Notches turned this frame, positive away from the player. It scrolls lists and stands for a pinch.
float Wheel();

bool KeyPressed(KeyCode key);
bool KeyHeld(KeyCode key);
bool KeyReleased(KeyCode key);
// While the subscription is held no key reads as down: for something that covers the whole game.
Subscription BlockKeys();
// UTF-8 committed this frame, and what an input method is still composing.
const std::string& TypedText();
const std::string& Composition();
// A text field switches this on while it has the focus, which brings up the input method.
void SetTextEntry(bool wanted);
bool IsTextEntryWanted();

}  // namespace input

// The one way in, for the window and the playtest tool alike. What is fed shows from the next frame on.
namespace input::feed {

void Press(int fingerId, Vec2 position);
void Move(int fingerId, Vec2 position);
void Release(int fingerId, Vec2 position);
void Wheel(float notches);
void KeyDown(KeyCode key);
void KeyUp(KeyCode key);
void Text(std::string text);
void Composition(std::string text);
// Cancels every touch and lets go of every key, as when the window loses the focus.
void CancelAll();

// The mouse's left button, as finger 0, with the desktop's pinch: the left Control or Command key, held as
// the button goes down or pressed while it is held, adds a second finger where the mouse is mirrored through
// the middle of the screen, which follows the mouse the other way until the button comes up.
class Mouse {
 public:
  static constexpr int kMirroredFinger = 9;  // Far from the slots that a touch screen's fingers take first.

  void Press(Vec2 at, bool pinchKeyHeld);
  void Move(Vec2 at);
  void Release(Vec2 at);
  void PressPinchKey();
  // With the touches, as when the window loses the focus.
  void Cancel();

 private:
  void StartPinch();

  Vec2 _at{0};
  bool _held = false;
  bool _pinching = false;
};

}  // namespace input::feed
