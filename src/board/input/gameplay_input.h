#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "board/input/swipe_recognizer.h"
#include "engine/base/math.h"

struct Touch;

// Turns touches and keys into requests for the launcher: dragging moves it and letting go shoots. A request
// stays until it is consumed.
class GameplayInput {
 public:
  // In widths of the screen a second.
  static constexpr float KeyboardSpeed = 1;

  // Once a frame, while the level is being played.
  void UpdateInput();

  // As a fraction of the screen's width and height.
  Vec2 ConsumeMovement();
  // In pixels.
  Vec2 ConsumeSwipe();
  bool ConsumeShoot();
  // Requests a shot, for automation.
  void AddFakeInput() { _shoot = true; }

  bool IsSwipe() const { return _swipeDirection.has_value(); }
  bool IsBlocked() const { return _isBlocked; }
  void SetIsBlocked(bool blocked) { _isBlocked = blocked; }
  // Whether a finger is down that the board has taken as its own.
  bool ButtonDownPressed() const { return _buttonDownPressed; }
  // Whether a finger that came down now would be the board's.
  bool TakesTouches() const;

  static Vec2 TransformFromScreenToViewport(Vec2 screenVector);
  // Whether a screen other than the HUD lies over the board, as the interface, which stands above the board,
  // answers it: it hands its answer in with its templates. Nothing covers the board without one.
  static void SetCoveredByAPopup(std::function<bool()> covered);

  // The same with the mouse alone: holding the button drags and letting go shoots. The frame's update takes
  // the mouse as finger 0 and does not call it.
  bool UpdateMouseMovement();

 private:
  bool UpdateMovementKeyboard();
  void UpdateTouch(const Touch& touch);
  void UpdateMovement(const Touch& touch);
  void UpdateSwipe();
  static bool IsOnTheEdge(Vec2 position);

  Vec2 _viewportMovement{0};
  bool _shoot = false;
  bool _buttonDownPressed = false;
  bool _inputMoving = false;
  Vec2 _lastMousePos{0};
  std::optional<Vec2> _swipeDirection;
  bool _isBlocked = false;
  bool _fingerSettled = false;
  int64_t _lastFrame = -2;
  double _settledAt = 0;
  SwipeRecognizer _swipes;
};
