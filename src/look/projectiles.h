#pragma once

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

class Image;
class ParticleSystem;

// Things that fly along a quadratic Bezier curve, land exactly on their destination and then call back.
// Their public fields are set in their templates.

// What the four projectiles share.
class ProjectileBase : public Component {
 public:
  float _timeToReachDestination = 0.5f;
  Curve _movementCurve = Ease::Linear;
  Ref<ParticleSystem> fx;  // Optional; plays during the flight.

 protected:
  enum class Space { Local, World };
  // Steady takes the flight time. Curved follows the movement curve, and takes the square of that time.
  enum class Pace { Steady, Curved };

  // A time above 0 replaces the template's for good.
  void SetFlightTime(float time);
  void MoveOnto(Ref<Node> parent);
  Task<> Fly(Space space, Pace pace, Vec3 control, Vec3 destination, Action onArrival);
};

// Swings wide to a random side; the destination is local to the new parent.
class BezierPathProjectile : public ProjectileBase {
 public:
  void GoToDestination(Vec3 destination, Ref<Node> parentTransform, Action onFeebackFinish, float time = -1);
};

// Comes in from one side at the destination's height; the destination is local to the new parent.
class ProjectileEffect : public ProjectileBase {
 public:
  void GoToDestination(Vec3 destination, Ref<Node> parentTransform, Action onFeebackFinish, float time = -1);
};

// Flies a random arc to a place in the world.
class Projectile : public ProjectileBase {
 public:
  void GoToDestination(Vec3 destination, Ref<Node> parentTransform, Action onFeebackFinish, float time = -1);
};

// Flies to a place in the world, swinging out by a share of the distance.
class SimplifiedBezierPathProjectile : public ProjectileBase {
 public:
  void GoToDestination(Vec3 destination, Action arriveCallback, float timeOverride = -1);
  Vec3 GetMiddlePint(Vec3 startPoint, Vec3 endPoint) const;

  bool _randomAmplitude = false;
  float _amplitude = 0.25f;
  Vec2 _randomAmplitudeValues{0.1f, 0.4f};
};

// A coin, star or reward on its way into a counter. It destroys itself after arriving.
class FlyingToTargetUIElement : public Component {
 public:
  Ref<Image> RewardImage() const { return image; }
  // The places are anchored positions.
  void FlyToTarget(Action onFinished, Vec3 initialPos, Vec3 targetPos, float aninTime, float delay,
                   float destroyDelay);

  void OnDeactivated() override;

  Curve animationCurve = Ease::InQuad;
  Curve scaleCurve{{0, 0}, {0.2f, 1.15f, Ease::OutBack}, {1, 0.8f}};
  Ref<Image> image;
  int Amount = 0;
  bool NeedDestroyOnDisable = false;

 private:
  Task<> Fly(Action onFinished, float flyTime, float delay, float destroyDelay);
  void Place(float progress);

  std::array<Vec3, 3> flyPositions;
};
