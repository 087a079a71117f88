/*
 * Converts between world, viewport and screen points, builds the view and projection matrices, and
 * times camera shakes. Active cameras share one list in `render::Stage`: activation appends to it,
 * deactivation erases from it, and `Main` and `All` read it. The point conversions get the view's
 * size from `ViewHeight`, which widens by the same rule as the projection, so a point lands where
 * the matrices put it at the same aspect. `ShakeOffset` is separate, and neither the conversions
 * nor the matrices here include it.
 */
#include "engine/render/camera.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"
#include "engine/render/gpu/stage.h"
#include "engine/render/gpu/view.h"
#include "engine/scene/node.h"

namespace {

constexpr float kSteadyShakeFrequency = 18;

// A wobble within -1..1 whose waves never line up, so that it reads as noise.
Vec2 Tremor(float frequency) {
  // Depends on time and frequency alone, so shakes of equal frequency move together and add up. At
  // 18 the first wave makes 9 full swings a second.
  const double phase = frame::Time() * frequency * math::Pi;
  return Vec2(0.6 * std::sin(phase) + 0.4 * std::sin(phase * 1.73 + 1),
              0.6 * std::sin(phase * 1.19 + 2) + 0.4 * std::sin(phase * 2.11 + 4));
}

}  // namespace

Ref<Camera> Camera::Main() {
  for (const Ref<Camera>& camera : Global<render::Stage>().cameras) {
    if (camera->GetNode().Tag() == "MainCamera") return camera;
  }
  return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Ref<Camera>> cameras = Global<render::Stage>().cameras;
  // Sorts a copy, leaving the stage's list in activation order. The stable sort keeps that order
  // among cameras of equal depth.
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return cameras;
}

void Camera::OnActivated() {
  _activatedFrame = frame::Count();
  Global<render::Stage>().cameras.emplace_back(this);
}

bool Camera::IsNew() const { return _activatedFrame == frame::Count(); }

void Camera::OnDeactivated() { std::erase(Global<render::Stage>().cameras, Ref<Camera>(this)); }

Vec2 Camera::PixelSize() const { return target ? Vec2(target.Width(), target.Height()) : display::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

float Camera::DrawnAspect() const {
  if (!fillsWindow || target) return Aspect();
  const Vec2 window(display::WindowPixels());
  return window.x / window.y;
}

// With a `fitAspect` of 1.5, a picture of aspect 0.75 gets 2: twice the height, and so the same
// width as at 1.5. A `fitAspect` of 0 gives 1.
float Camera::Widening(float aspect) const {
  return aspect > 0 && aspect < fitAspect ? fitAspect / aspect : 1;
}

float Camera::ViewHeight(float distance) const {
  const float height =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * math::DegToRad / 2);
  return 2 * height * Widening(Aspect());
}

Vec3 Camera::WorldToScreen(Vec3 world) const { return WorldToViewport(world) * Vec3(PixelSize(), 1); }

Vec3 Camera::ScreenToWorld(Vec3 screen) const { return ViewportToWorld(screen / Vec3(PixelSize(), 1)); }

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 local = glm::inverse(GetNode().Rotation()) * (world - GetNode().Position());
  const float height = ViewHeight(local.z);
  // A perspective view has no height at the camera's own position, so this avoids dividing by
  // zero.
  if (height == 0) return Vec3(0, 0, local.z);
  return Vec3(Vec2(local) / Vec2(height * Aspect(), height) + 0.5f, local.z);
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const float height = ViewHeight(viewport.z);
  const Vec3 local((Vec2(viewport) - 0.5f) * Vec2(height * Aspect(), height), viewport.z);
  return GetNode().Position() + GetNode().Rotation() * local;
}

// Joins the same screen point on the near and far planes, which serves both projections:
// orthographic rays come out parallel, perspective ones spread. The two planes must differ, or
// there is no direction to normalize.
Ray Camera::ScreenToRay(Vec2 screen) const {
  const Vec3 origin = ScreenToWorld(Vec3(screen, nearPlane));
  return {origin, glm::normalize(ScreenToWorld(Vec3(screen, farPlane)) - origin)};
}

bool Camera::SeesSphere(Vec3 center, float radius) const {
  return render::View(*this, PixelSize(), false).SeesSphere(center, radius);
}

Mat4 Camera::ViewMatrix() const { return ViewMatrixAt(GetNode().Position()); }

Mat4 Camera::ViewMatrixAt(Vec3 position) const {
  return glm::translate(glm::mat4_cast(glm::inverse(GetNode().Rotation())), -position);
}

Mat4 Camera::ProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect, orthographicSize); }

Mat4 Camera::ProjectionMatrix(float aspect, float size) const {
  const float widening = Widening(aspect);
  if (!orthographic) {
    // Height grows with the tangent, not with the angle, so the tangent is what gets widened: 60
    // degrees widened by 2 becomes about 98, not 120.
    const float field = 2 * std::atan(std::tan(fieldOfView * math::DegToRad / 2) * widening);
    return glm::perspectiveLH_NO(field, aspect, nearPlane, farPlane);
  }
  const Vec2 half = Vec2(aspect, 1) * (size * widening);
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

void Camera::Shake(float amplitude, float sustain, float decay, float frequency) {
  const double now = frame::Time();
  // Spent impulses are dropped here because `ShakeOffset` is const and can just skip them.
  std::erase_if(_impulses, [now](const Impulse& impulse) { return impulse.end <= now; });
  _impulses.push_back({amplitude, frequency, now + sustain, now + sustain + decay});
}

Vec2 Camera::ShakeOffset() const {
  const double now = frame::Time();
  Vec2 offset = Tremor(kSteadyShakeFrequency) * _steadyShake;
  for (const Impulse& impulse : _impulses) {
    if (now >= impulse.end) continue;
    // With a sustain of 0.5 and a decay of 0.2, the envelope 0.6 seconds in is 0.1 / 0.2, or half.
    // A decay of 0 never reaches the division, since `end` then equals `fadeStart`.
    const float envelope =
        now <= impulse.fadeStart ? 1 : (impulse.end - now) / (impulse.end - impulse.fadeStart);
    offset += Tremor(impulse.frequency) * (impulse.amplitude * envelope);
  }
  return offset;
}

Texture Camera::RenderToTexture(int width, int height) {
  const Texture picture = Texture::Target(width, height);
  if (render::HasContext()) Global<render::Stage>().Draw(*this, render::Surface::Of(picture));
  return picture;
}

void Camera::Render() {
  if (!render::HasContext()) return;
  const render::Surface screen = fillsWindow ? render::Surface::WholeWindow() : render::Surface::Screen();
  Global<render::Stage>().Draw(*this, target ? render::Surface::Of(target) : screen);
}
