#include "board/input/gameplay_input.h"

#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "ui/hud/hud.h"
#include "ui/screens/ui_system.h"

namespace {

// A finger that leaves over the edge of the screen has changed its mind.
constexpr Vec2 kEdgeMargin{0.03f, 0.02f};

}  // namespace

void GameplayInput::UpdateInput() {
  if (_isBlocked) return;
  // A touch that began on the board goes on when it slides over the interface.
  const bool isTheInterfaces = !_buttonDownPressed && UiPackage::UiSystem::IsOverUI();
  if (!isTheInterfaces && !IsSwipe() && !UpdateMovementKeyboard()) {
    if (input::Touches().empty()) {
      _buttonDownPressed = false;
    } else {
      UpdateMovement(input::Touches().front());
    }
  }
  UpdateSwipe();
}

bool GameplayInput::UpdateMovementKeyboard() {
  // A popup over the level stops a finger from reaching the board, and must stop the keys as well.
  const Ref<UiPackage::UiScreen> top = UiPackage::UiSystem::GetTopScreen();
  if (top && !top.As<Hud>()) return false;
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
      // The first move only tells a drag from a tap.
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

bool GameplayInput::IsOnTheEdge(Vec2 position) {
  const Vec2 point = TransformFromScreenToViewport(position);
  return point.x < kEdgeMargin.x || point.x > 1 - kEdgeMargin.x || point.y < kEdgeMargin.y ||
         point.y > 1 - kEdgeMargin.y;
}

Vec2 GameplayInput::TransformFromScreenToViewport(Vec2 screenVector) {
  return screenVector / display::Size();
}

Vec2 GameplayInput::ConsumeMovement() { return std::exchange(_viewportMovement, Vec2(0)); }
Vec2 GameplayInput::ConsumeSwipe() { return std::exchange(_swipeDirection, std::nullopt).value_or(Vec2(0)); }
bool GameplayInput::ConsumeShoot() { return std::exchange(_shoot, false); }
