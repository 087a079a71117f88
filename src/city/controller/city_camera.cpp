/*
 * Moves the orthographic city camera by touch, wheel and commanded focus. Touch events only record
 * where up to two fingers are; OnFrame turns that into a scroll or pinch, or else continues a
 * focus or a glide. Movement is reckoned from the point of the ground at the middle of the screen,
 * which MoveCamera holds near the bounds. A focus can be announced ahead, so that the camera knows
 * where it will rest, and the announcement is withdrawn as soon as the view is taken elsewhere.
 */
#include "city/controller/city_camera.h"

#include "city/art/landscape.h"
#include "city/state/city_settings.h"
#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "economy/main_screen/city_main_screen.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "level/labeling/level_labeling.h"
#include "online/ads/ads_system.h"
#include "ui/screens/ui_system.h"

namespace CityBuilder {
namespace {

using Touches::TouchInfo;
using Touches::TouchManager;

constexpr float kDistance = 60;
constexpr float kBoundsInset = 5;  // From the grid's edge.
constexpr size_t kMaxTouches = 2;
constexpr float kFocusRate = 5;
constexpr float kFocusReached = 0.1f;
constexpr float kSlowestGlide = 0.05f;  // Below this the glide ends, which by easing alone it never would.
constexpr float kEdgeScrollPixels = 100;
constexpr float kZoomPerWheelNotch = 0.9f;

const Data::CitySettings& Settings() { return Data::CitySettings::Get(); }

float DampingStep() { return math::Clamp01(Settings().damping * frame::Delta()); }

// How much of a drag still takes effect that far outside the bounds.
float Give(float beyond) { return std::sqrt(1 - std::min(std::abs(beyond) / Settings().boundsStretch, 1.f)); }

}  // namespace

// The ground directions in MovingOutOfScreen match this turn of -45 degrees; change them together.
Quat CityCamera::ViewRotation() { return math::Euler(36, -45, 0); }

void CityCamera::Build(Node& root) {
  root.SetTag(Tags::MAIN_CAMERA);
  // Set back along its own line of sight, the camera looks at the origin. The far plane reaches as
  // far beyond that point as the camera stands before it.
  root.SetPose(ViewRotation() * axis::Back * kDistance, ViewRotation());
  _camera = root.Add<Camera>();
  _camera->orthographic = true;
  _camera->farPlane = 2 * kDistance;
  _camera->depth = -1;
  _camera->background = art::kSea;
  _camera->fillsWindow = true;
  _camera->pans = true;
  // The sea around the island darkens for the autumn and turns icy for the winter.
  auto& labeling = root.Add<SeasonPassLabeling::SeasonPassLabeling>();
  labeling.cameraColors.Add(
      *_camera, {{"Normal", art::kSea}, {"Autumn", Color::Hex(0x2f8fc4)}, {"Winter", Color::Hex(0x8cc9e8)}});
  _camera->layerMask = Layers::Mask(Layers::CITY_INT, Layers::DEFAULT_INT);
  root.Add<ColliderPointerInput>();
}

void CityCamera::OnCreated() {
  // Half the map's width less the inset: 40 cells of width 2 give 80 / 2 - 5 = 35 either way from
  // the middle.
  const float reach = Settings().gridSize * Settings().size / 2 - kBoundsInset;
  _bounds.extents = {reach, 0, reach};
  _camera->orthographicSize = Settings().defaultZoom;

  if (const auto ads = Orvalis::ServiceLocator::TryGetService<Orvalis::AdsSystem>()) {
    Own(ads->AdsShown.Subscribe([this](bool shown) { _adsShown = shown; }));
  }
  // Without the interface there is no play state to follow, and the camera is not switched on and
  // off by it.
  if (!Orvalis::ServiceLocator::TryGetService<UiPackage::UiSystem>()) return;
  if (const auto mainScreen = UiPackage::UiSystem::GetStackedUiScreen<CityMainScreen>()) {
    Own(mainScreen->PlayState().Subscribe([this](PlayPanel::PlayStates state) {
      _updateCamera = state == PlayPanel::PlayStates::CityMap;
      _camera->SetEnabled(_updateCamera);
    }));
  }
}

void CityCamera::OnActivated() {
  OwnWhileActive(TouchManager::TouchBeganEvent().Subscribe(std::bind_front(&CityCamera::OnTouchBegan, this)));
  OwnWhileActive(TouchManager::TouchMoveEvent().Subscribe(std::bind_front(&CityCamera::OnTouchMoved, this)));
  // A resting finger is handled like a moving one, so its position stays current.
  OwnWhileActive(TouchManager::TouchHoldEvent().Subscribe(std::bind_front(&CityCamera::OnTouchMoved, this)));
  OwnWhileActive(TouchManager::TouchEndedEvent().Subscribe(std::bind_front(&CityCamera::RemoveTouch, this)));
}

void CityCamera::OnTouchBegan(const TouchInfo& touch) {
  // A touch that starts on the interface or in the strip at the bottom is not taken yet.
  // OnTouchMoved can take it up later, once it is off the interface.
  if (touch.position.y < Settings().bottomSafeZone * display::Size().y || ui::HitTest(touch.position)) {
    _touchDiscarded = true;
    return;
  }
  _cameraScrollSpeed = Vec3(0);
  if (_touches.size() >= kMaxTouches) return;
  // An id must not be held twice, or one finger would count as a pinch.
  RemoveTouch(touch);
  AddTouch(touch);
}

void CityCamera::OnTouchMoved(const TouchInfo& touch) {
  if (const auto held = std::ranges::find(_touches, touch.id, &TouchInfo::id); held != _touches.end()) {
    held->position = touch.position;
  } else if (_touchDiscarded && _touches.size() < kMaxTouches && !ui::HitTest(touch.position)) {
    _cameraScrollSpeed = Vec3(0);
    _touchDiscarded = false;
    AddTouch(touch);
  }
}

void CityCamera::AddTouch(TouchInfo touch) {
  // Starts the drag at zero; otherwise the map would leap on the first frame.
  touch.previousPosition = touch.position;
  _touches.push_back(touch);
}

void CityCamera::RemoveTouch(const TouchInfo& touch) {
  std::erase_if(_touches, [&touch](const TouchInfo& held) { return held.id == touch.id; });
}

void CityCamera::OnFrame() {
  if (!_updateCamera) return;
  // A finger that has gone without a word, as when the touch hub is cleaned, must not hold the map.
  std::erase_if(_touches, [](const TouchInfo& held) { return !input::FindTouch(held.id); });
  ZoomByWheel();
  if (!_touches.empty() && ObeysPointerAt(_touches.front().position)) {
    ForgetExpectedFocus();  // A finger takes the map elsewhere.
    _touches.size() == 1 ? Scroll() : Pinch();
  } else if (_focus) {
    StepFocus();
  } else {
    Glide();
  }
  StepFocus();
  // Done even in frames that ignored the fingers, so that the map does not jump by the distance
  // covered meanwhile once they are obeyed again.
  for (TouchInfo& touch : _touches) touch.previousPosition = touch.position;
}

bool CityCamera::ObeysPointerAt(Vec2 screen) const {
  return !LockTouches && !_adsShown && !ui::HitTest(screen);
}

Vec3 CityCamera::RayOrigin(Vec2 screen) const { return _camera->ScreenToRay(screen).origin; }

// Measured on the ground, so that the map stays under the finger.
Vec3 CityCamera::DraggedBy(const TouchInfo& touch) const {
  return GroundCast(touch.position).value_or(Vec3(0)) - GroundCast(touch.previousPosition).value_or(Vec3(0));
}

void CityCamera::Scroll() {
  // The camera goes against the finger, which makes the ground go with it, and the speed is kept
  // for the glide afterwards.
  if (_canScroll) MoveCamera(-DraggedBy(_touches.front()), true);
}

void CityCamera::Pinch() {
  const TouchInfo& first = _touches[0];
  const TouchInfo& second = _touches[1];
  const float spread = glm::distance(RayOrigin(first.position), RayOrigin(second.position));
  const float spreadBefore =
      glm::distance(RayOrigin(first.previousPosition), RayOrigin(second.previousPosition));
  const Vec3 dragged = (DraggedBy(first) + DraggedBy(second)) / 2.f;
  // The distance is in world units, and a smaller size is a closer view: fingers that part from 4
  // to 5 units take 1 off it.
  SetZoom(_camera->orthographicSize - (spread - spreadBefore));
  MoveCamera(-dragged, true);
}

void CityCamera::ZoomByWheel() {
  if (input::Wheel() == 0 || !ObeysPointerAt(input::PointerPosition())) return;
  ForgetExpectedFocus();
  // Scales rather than subtracts, so a notch feels the same at any zoom: from 10, one notch gives
  // 9 and a second 8.1.
  SetZoom(_camera->orthographicSize * std::pow(kZoomPerWheelNotch, input::Wheel()));
}

void CityCamera::SetZoom(float zoom) {
  _camera->orthographicSize = math::Clamp(zoom, Settings().minZoom, Settings().maxZoom);
}

void CityCamera::Glide() {
  // With a damping of 5 and a frame of 0.02 s the step is 0.1, and a speed of 10 drops to 9.
  _cameraScrollSpeed *= 1 - DampingStep();
  if (glm::length(_cameraScrollSpeed) < kSlowestGlide) _cameraScrollSpeed = Vec3(0);
  // Called even at zero speed, since MoveCamera also draws a view outside the bounds back in.
  MoveCamera(_cameraScrollSpeed * frame::Delta(), false);
}

void CityCamera::MoveCamera(Vec3 move, bool updateVelocity) {
  Node& node = GetNode();
  const Vec3 before = node.Position();
  // A frame without duration keeps the old speed, as dividing by it would give no usable one.
  if (updateVelocity && frame::Delta() > 0) _cameraScrollSpeed = move / frame::Delta();

  const Vec3 center = GroundCenter() + move;
  const Vec3 beyond = center - glm::clamp(center, _bounds.Min(), _bounds.Max());
  // With no finger down, a share of the excess is taken back, bringing the view in gradually.
  // Inside the bounds the excess is zero and nothing is corrected.
  if (_touches.empty()) {
    node.SetPosition(before + move - Vec3(beyond.x, 0, beyond.z) * DampingStep());
  } else {
    // Under a finger the drag grows stiffer outside: with a stretch of 10, an excess of 7.5 lets
    // through sqrt(1 - 0.75) = 0.5 of the move, and 10 or more lets through none.
    node.SetPosition(before + Vec3(move.x * Give(beyond.x), 0, move.z * Give(beyond.z)));
  }
}

float CityCamera::ZoomThatShows(Vec3 focus, const std::vector<Vec3>& places) const {
  constexpr float kMargin = 1.5f;  // Grid cells around the outermost places.
  const Vec3 right = GetNode().Right();
  const Vec3 up = GetNode().Up();
  const float reach = Settings().gridSize * kMargin;
  float halfWidth = 0;
  float halfHeight = 0;
  for (const Vec3& place : places) {
    halfWidth = std::max(halfWidth, std::abs(glm::dot(place - focus, right)) + reach);
    halfHeight = std::max(halfHeight, std::abs(glm::dot(place - focus, up)) + reach);
  }
  // The orthographic size is half the view's height, so the width is divided by the aspect first:
  // a half width of 32 at an aspect of 2 needs 16. The cap that follows may leave distant places
  // out of view.
  const float zoom = std::max({Settings().defaultZoom, halfWidth / display::kWidestAspect, halfHeight});
  return std::min(zoom, Settings().maxZoom);
}

CityCamera::Focus CityCamera::FocusOf(Vec3 target, float targetZoom) {
  return {{target.x, 0, target.z}, targetZoom == kDefaultZoom ? Settings().defaultZoom : targetZoom};
}

void CityCamera::SetFocus(Vec3 target, float targetZoom, bool animated) {
  _focus = FocusOf(target, targetZoom);
  // An announcement of this very focus stays valid; one of any other is void.
  if (_expected != _focus) ForgetExpectedFocus();
  _cameraScrollSpeed = Vec3(0);  // Or an earlier glide would carry on from the target.
  StepFocus(animated);
}

void CityCamera::ExpectFocus(Vec3 target, float targetZoom) {
  _expected = FocusOf(target, targetZoom);
  // Where the node stands once the ground's middle is the target, as `StepFocus` takes it there.
  _camera->headsFor =
      Camera::Rest{GetNode().Position() + (_expected->target - GroundCenter()), _expected->zoom};
}

void CityCamera::ForgetExpectedFocus() {
  _expected.reset();
  if (_camera) _camera->headsFor.reset();
}

void CityCamera::StepFocus(bool animated) {
  if (!_focus) return;
  const Vec3 offset = _focus->target - GroundCenter();
  const float zoomLeft = _focus->zoom - _camera->orthographicSize;
  // Judged before the move, so even a jump without animation clears the focus only on a later
  // step, when the view is found at the target.
  const bool arrived = glm::length(offset) < kFocusReached && std::abs(zoomLeft) < kFocusReached;
  // At a rate of 5 a frame of 0.02 s covers a tenth of what is left, 1 of 10 units. The clamp
  // keeps a frame longer than 0.2 s from overshooting.
  const float share = animated ? math::Clamp01(kFocusRate * frame::Delta()) : 1;
  GetNode().SetPosition(GetNode().Position() + offset * (arrived ? 1 : share));
  // Onto the zoom itself, as onto the target: a view that rests where it was told ahead to go sees the
  // picture drawn ahead for it as it is.
  _camera->orthographicSize = arrived ? _focus->zoom : _camera->orthographicSize + zoomLeft * share;
  if (!arrived) return;
  if (_expected == _focus) ForgetExpectedFocus();
  _focus.reset();
}

std::optional<Vec3> CityCamera::GroundCast(Vec2 screen) const {
  const Ray ray = _camera->ScreenToRay(screen);
  const std::optional<float> distance = ray.DistanceToPlane(Vec3(0), axis::Up);
  if (!distance) return std::nullopt;
  // The height is set to exactly zero, removing what rounding leaves of it.
  return ray.At(*distance) * Vec3(1, 0, 1);
}

Vec3 CityCamera::GroundCenter() const { return GroundCast(display::Size() / 2.f).value_or(Vec3(0)); }

// Scrolls while the touch is within 100 pixels of an edge. Directions add up in a corner: right
// and top give (0, 0, 2). The glide speed is left as it is.
void CityCamera::MovingOutOfScreen(Vec2 touchPosition) {
  constexpr Vec3 kScreenRight{1, 0, 1};
  constexpr Vec3 kScreenUp{-1, 0, 1};
  const Vec2 far = display::Size() - kEdgeScrollPixels;
  Vec3 direction(0);
  if (touchPosition.x >= far.x) direction += kScreenRight;
  if (touchPosition.x <= kEdgeScrollPixels) direction -= kScreenRight;
  if (touchPosition.y >= far.y) direction += kScreenUp;
  if (touchPosition.y <= kEdgeScrollPixels) direction -= kScreenUp;
  MoveCamera(direction * frame::Delta() * Settings().damping, false);
}

}  // namespace CityBuilder
