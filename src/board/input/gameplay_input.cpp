#include "board/input/gameplay_input.h"

#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/input/input.h"
#include "ui/hud/hud.h"
#include "ui/screens/ui_system.h"

namespace {

// A finger that leaves over the edge of the screen has changed its mind.
constexpr Vec2 kEdgeMargin{0.03f, 0.02f};
// A tap meant for a card or a popup that has just gone, or for a level that was not yet being played, lands
// within this long after the board came free, and is not the board's.
constexpr double kSettleSeconds = 0.3;

bool IsCoveredByAPopup() {
  const Ref<UiPackage::UiScreen> top = UiPackage::UiSystem::GetTopScreen();
  return top && !top.As<Hud>();
}

}  // namespace

void GameplayInput::UpdateInput() {
  const bool resumed = std::exchange(_lastFrame, frame::Count()) != frame::Count() - 1;
  if (resumed || _isBlocked || IsCoveredByAPopup()) _settledAt = frame::RealTime() + kSettleSeconds;
  if (_isBlocked) return;
  if (!IsSwipe() && !UpdateMovementKeyboard()) {
    if (input::Touches().empty()) {
      _buttonDownPressed = _fingerOnBoard = false;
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

// Only a finger that came down on the board aims and shoots: not one that began on the interface, nor on
// a card that has gone since. Once the board's, it goes on when it slides over the interface.
void GameplayInput::UpdateTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began)
    _fingerOnBoard = frame::RealTime() >= _settledAt && !UiPackage::UiSystem::IsOverUI();
  if (_fingerOnBoard) UpdateMovement(touch);
  if (touch.IsOver()) _buttonDownPressed = _fingerOnBoard = false;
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
