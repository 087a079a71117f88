#include "board/input/gameplay_input.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"

namespace {

// A finger that leaves over the edge of the screen has changed its mind.
constexpr Vec2 kEdgeMargin{0.03f, 0.02f};
// A tap meant for a card or a popup that has just gone, or for a level that was not yet being played, lands
// within this long after the board came free, and is not the board's.
constexpr double kSettleSeconds = 0.3;

struct CoveredByAPopup {
  std::function<bool()> answer;
};

bool IsCoveredByAPopup() {
  const auto& answer = Global<CoveredByAPopup>().answer;
  return answer && answer();
}

}  // namespace

void GameplayInput::SetCoveredByAPopup(std::function<bool()> covered) {
  Global<CoveredByAPopup>().answer = std::move(covered);
}

void GameplayInput::UpdateInput() {
  const bool resumed = std::exchange(_lastFrame, frame::Count()) != frame::Count() - 1;
  if (resumed || _isBlocked || IsCoveredByAPopup()) _settledAt = frame::RealTime() + kSettleSeconds;
  if (_isBlocked) return;
  if (!IsSwipe() && !UpdateMovementKeyboard()) {
    if (input::Touches().empty()) {
      _buttonDownPressed = _fingerSettled = false;
    } else {
      UpdateTouch(input::Touches().front());
    }
  }
  UpdateSwipe();
}

bool GameplayInput::TakesTouches() const {
  const bool running = _lastFrame >= frame::Count() - 1;
  return running && !_isBlocked && frame::RealTime() >= _settledAt;
}

// A finger is the board's from where it is first off the interface: one that began on a button aims once it
// slides onto the board, and one that began on the board goes on over the interface. A finger that came
// down on a card that has gone since is never the board's.
void GameplayInput::UpdateTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) _fingerSettled = frame::RealTime() >= _settledAt;
  if (_fingerSettled && (_buttonDownPressed || !ui::IsPointerOver(touch.fingerId))) UpdateMovement(touch);
  if (touch.IsOver()) {
    _buttonDownPressed = _fingerSettled = _inputMoving = false;
    _viewportMovement = Vec2(0);
  }
}

// Finger 0 is the left mouse button.
bool GameplayInput::UpdateMouseMovement() {
  const std::optional<Touch> button = input::FindTouch(0);
  const Vec2 position = input::PointerPosition();
  if (button && button->IsOver() && _buttonDownPressed) {
    _shoot = !IsOnTheEdge(_lastMousePos);
    _buttonDownPressed = false;
    return true;
  }
  if (button && button->phase == TouchPhase::Began) {
    _buttonDownPressed = true;
  } else if (!button || button->IsOver()) {
    _buttonDownPressed = false;
    return false;
  } else {
    _viewportMovement = TransformFromScreenToViewport(position - _lastMousePos);
  }
  _lastMousePos = position;
  return true;
}

bool GameplayInput::UpdateMovementKeyboard() {
  // A popup over the level stops a finger from reaching the board, and must stop the keys as well.
  if (IsCoveredByAPopup()) return false;
  if (input::KeyPressed(KeyCode::Space)) {
    _shoot = true;
  } else if (input::KeyHeld(KeyCode::Left)) {
    _viewportMovement = {-KeyboardSpeed * frame::Delta(), 0};
  } else if (input::KeyHeld(KeyCode::Right)) {
    _viewportMovement = {KeyboardSpeed * frame::Delta(), 0};
  } else {
    return false;
  }
  return true;
}

void GameplayInput::UpdateMovement(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      _lastMousePos = touch.position;
      _inputMoving = false;
      _viewportMovement = Vec2(0);
      break;
    case TouchPhase::Moved:
      // The first move only tells a drag from a tap, or brings a finger from the interface onto the board.
      _viewportMovement =
          _inputMoving ? TransformFromScreenToViewport(touch.position - _lastMousePos) : Vec2(0);
      _lastMousePos = touch.position;
      _inputMoving = true;
      break;
    case TouchPhase::Ended:
      if (!_buttonDownPressed) break;
      _shoot = !IsOnTheEdge(_lastMousePos);
      _inputMoving = false;
      _viewportMovement = Vec2(0);
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
  _buttonDownPressed = !touch.IsOver();
}

void GameplayInput::UpdateSwipe() {
  const std::optional<Vec2> swipe = _swipes.Update();
  if (!swipe) return;
  _swipeDirection = swipe;
  _viewportMovement = Vec2(0);
}

// Of the window, whose strips beside a letterboxed game are still the screen under the finger.
bool GameplayInput::IsOnTheEdge(Vec2 position) {
  const Vec2 point = (position + display::Viewport().Min()) / Vec2(display::WindowPixels());
  return point.x < kEdgeMargin.x || point.x > 1 - kEdgeMargin.x || point.y < kEdgeMargin.y ||
         point.y > 1 - kEdgeMargin.y;
}

Vec2 GameplayInput::TransformFromScreenToViewport(Vec2 screenVector) {
  return screenVector / display::Size();
}

Vec2 GameplayInput::ConsumeMovement() { return std::exchange(_viewportMovement, Vec2(0)); }
Vec2 GameplayInput::ConsumeSwipe() { return std::exchange(_swipeDirection, std::nullopt).value_or(Vec2(0)); }
bool GameplayInput::ConsumeShoot() { return std::exchange(_shoot, false); }
