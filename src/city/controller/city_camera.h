#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "look/touch_manager.h"

class Camera;

namespace CityBuilder {

// Moves the orthographic camera of its node over the ground: by one finger, a pinch or the wheel, gliding on
// after a drag, inside soft bounds; or to a point that it is asked to show.
class CityCamera : public Component {
 public:
  static constexpr float kDefaultZoom = -1;  // Stands for the settings' default zoom.

  // The way the map is seen, which is the only side that its models are detailed on.
  static Quat ViewRotation();
  void Build(Node& root);

  void SetFocus(Vec3 target, float targetZoom = kDefaultZoom, bool animated = true);
  // Where a later `SetFocus` will glide to, told ahead so that the view there is drawn ahead (see
  // `Camera::headsFor`). Forgotten once the camera is there, or goes elsewhere.
  void ExpectFocus(Vec3 target, float targetZoom);
  // The default zoom, or as far out as shows all the places around the focus whole, up to the farthest zoom.
  // They are framed in the 9:16 canvas, which a wide window only widens.
  float ZoomThatShows(Vec3 focus, const std::vector<Vec3>& places) const;
  // The point of the ground under a screen point.
  std::optional<Vec3> GroundCast(Vec2 screen) const;
  // The one under the middle of the screen.
  Vec3 GroundCenter() const;
  // Scrolls while a dragged building is near an edge of the screen.
  void MovingOutOfScreen(Vec2 touchPosition);
  void CanScroll(bool canScroll) { _canScroll = canScroll; }

  Camera& GetCamera() const { return *_camera; }
  bool IsMoving() const { return _cameraScrollSpeed != Vec3(0); }
  int TouchesCount() const { return static_cast<int>(_touches.size()); }

  void OnCreated() override;
  void OnActivated() override;
  void OnFrame() override;
  void OnDeactivated() override {
    _touches.clear();
    ForgetExpectedFocus();
  }
  void OnFocusChanged(bool /*focused*/) override { _touches.clear(); }

  bool LockTouches = false;

 private:
  struct Focus {
    bool operator==(const Focus&) const = default;

    Vec3 target;
    float zoom = 0;
  };
  static Focus FocusOf(Vec3 target, float targetZoom);
  void ForgetExpectedFocus();

  void OnTouchBegan(const Touches::TouchInfo& touch);
  void OnTouchMoved(const Touches::TouchInfo& touch);
  void AddTouch(Touches::TouchInfo touch);
  void RemoveTouch(const Touches::TouchInfo& touch);
  bool ObeysPointerAt(Vec2 screen) const;
  Vec3 RayOrigin(Vec2 screen) const;
  Vec3 DraggedBy(const Touches::TouchInfo& touch) const;
  void Scroll();
  void Pinch();
  void ZoomByWheel();
  void SetZoom(float zoom);
  void Glide();
  void MoveCamera(Vec3 move, bool updateVelocity);
  void StepFocus(bool animated = true);

  Ref<Camera> _camera;
  // At most two. `previousPosition` is where the camera last followed the finger to.
  std::vector<Touches::TouchInfo> _touches;
  Vec3 _cameraScrollSpeed{0};
  Bounds _bounds;
  std::optional<Focus> _focus;
  std::optional<Focus> _expected;
  bool _canScroll = true;
  bool _updateCamera = true;
  bool _adsShown = false;
  bool _touchDiscarded = true;
};

}  // namespace CityBuilder
