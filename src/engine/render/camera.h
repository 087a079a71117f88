#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

// Looks along its node's +z, and draws while it is active and enabled. Screen points are pixels from
// the bottom left, with z the distance along the view.
class Camera : public Component {
 public:
  // The first active camera whose node has the tag "MainCamera"; null without one.
  static Ref<Camera> Main();
  // The active cameras, in drawing order.
  static std::vector<Ref<Camera>> All();

  // The size of the target, or else of the screen.
  Vec2 PixelSize() const;
  float Aspect() const;
  // Of the picture as drawn: the window's for a camera that fills it.
  float DrawnAspect() const;
  bool SeesLayer(int layer) const { return (layerMask >> layer) & 1u; }
  // The height of the view at that distance, in world units.
  float ViewHeight(float distance) const;

  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
  // The viewport runs from 0 to 1 on both axes.
  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  // Starts on the near plane.
  Ray ScreenToRay(Vec2 screen) const;
  bool SeesSphere(Vec3 center, float radius) const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // As they will be once its node stands at `position` and, for an orthographic one, its size is `size`.
  Mat4 ViewMatrixAt(Vec3 position) const;
  Mat4 ProjectionMatrix(float aspect, float size) const;

  // Shakes the picture, not the node or the conversions, by up to `amplitude` world units. The shake
  // holds for `sustain` seconds and then dies away over `decay`.
  void Shake(float amplitude, float sustain, float decay = 0.2f, float frequency = 18);
  // A steady shake on top of those, for a caller that runs its own envelope.
  void SetShakeAmplitude(float amplitude) { _steadyShake = amplitude; }
  float ShakeAmplitude() const { return _steadyShake; }
  // How far the picture is shaken now, along the camera's own x and y.
  Vec2 ShakeOffset() const;

  // Draws now into a new texture, enabled or not. Without a GL context the texture stays blank.
  Texture RenderToTexture(int width, int height);
  // Draws now into `target`.
  void Render();

  bool orthographic = false;
  float fieldOfView = 60;      // Vertical, in degrees.
  float orthographicSize = 5;  // Half the view's height.
  // A picture narrower than this (width / height) shows more height rather than less width, so that what
  // was framed at this shape stays whole on a taller screen. 0 keeps the height.
  float fitAspect = 0;
  float nearPlane = 0.3f;
  float farPlane = 1000;
  float depth = 0;  // Cameras draw from the lowest to the highest.
  LayerMask layerMask = kAllLayers;
  bool clearsColor = true;  // False draws over the cameras before it.
  Color background = Color::Black();
  Texture target;  // Null is the screen.
  // Draws on the whole window rather than on the viewport within it: a scene's backdrop, which widens to a
  // wide window, while the canvas and the cameras over it keep to the viewport. The viewport's part of the
  // picture is the same either way.
  bool fillsWindow = false;
  // Its picture hides everything that the cameras before it draw on the screen, as a loading cover does:
  // they may then leave out, for a few frames, what the driver is slow to draw for the first time.
  bool covers = false;
  // An orthographic camera that moves and zooms but never turns, as over a map: what stands still is kept as
  // a picture reaching `kPanReach` of the view beyond each edge, which a move within that reach copies back
  // shifted. Its drawing is moved onto whole pixels for that.
  bool pans = false;
  static constexpr float kPanReach = 0.4f;
  // Where one that pans is on its way to, and how far it will see from there: the town's, gliding out to the
  // whole town at the end of a level-up. Its picture of what stands still is drawn ahead for the view there,
  // under a cover and after it, so that the way there and the rest at its end copy a picture rather than draw
  // everything. Unset by whoever moves it, once it is there or goes elsewhere.
  struct Rest {
    Vec3 position;
    float orthographicSize = 0;
  };
  std::optional<Rest> headsFor;
  // How far beyond each edge of the view, as a share of it, things that come and go with what the camera
  // sees should stay: for one that pans, twice its picture's reach, so that its picture stays whole for
  // any move within that reach.
  float WatchedReach() const { return pans ? 2 * kPanReach : 0; }
  // Its picture is on its way to hiding all that the cameras before it draw, as a loading cover that fades
  // in does: what they drew in the first frame of it is kept, and shown as it was until one covers the
  // screen or this is unset, rather than drawn again at every frame.
  bool comesOver = false;
  // When set, the camera draws into `source`, and this must fill `destination` with `render::Blit`.
  std::function<void(const Texture& source, const Texture& destination)> imageEffect;

  // Whether it became active in this frame, as a scene built in it does.
  bool IsNew() const;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // How much taller than its field the view is at this shape.
  float Widening(float aspect) const;

  struct Impulse {
    float amplitude;
    float frequency;
    double fadeStart;
    double end;
  };

  std::vector<Impulse> _impulses;
  float _steadyShake = 0;
  int64_t _activatedFrame = -1;
};
