#pragma once

#include <vector>

#include "ui/tweens/mb_tween_base.h"

class BezierSpline;
class UiRect;

// The static shortcuts find the kind's component on the node or add one, and play it from the present value.
namespace ZUVududo {

// A tween of a node, by default its own.
class NodeTween : public MBTweenBase {
 public:
  Ref<Node> target;

 protected:
  void ResolveTargets() override;
};

// The local scale.
class ZUVududOcale : public NodeTween {
 public:
  static ZUVududOcale& ScaleTo(Ref<Node> node, Vec3 scale, float duration);
  static ZUVududOcale& ScaleTo(Ref<Node> node, Vec3 scale, float duration, float delay);

  Vec3 startScale{0};
  Vec3 endScale{1};

 protected:
  virtual Vec3 Scale() const;
  virtual void SetScale(Vec3 scale);
  float GetFactor(int startFactor) const override;
  void UpdateTweenWithFactor(float factor) override;

 private:
  static ZUVududOcale& Aim(Ref<Node> node, Vec3 scale);
};

// The local position, or the anchored one of an interface node.
class MBTweenPosition : public NodeTween {
 public:
  static MBTweenPosition& MoveTo(Ref<Node> node, Vec3 position, float duration, float delay = 0);
  static MBTweenPosition& MoveToUI(Ref<UiRect> rect, Vec3 position, float duration, float delay = 0);

  Vec3 startPosition{0};
  Vec3 endPosition{0};
  Ref<UiRect> anchorTarget;
  bool useAnchorTarget = false;

 protected:
  void ResolveTargets() override;
  float GetFactor(int startFactor) const override;
  void UpdateTweenWithFactor(float factor) override;

 private:
  MBTweenPosition& PlayBetween(Vec3 start, Vec3 end, float playDuration, float playDelay);
};

// The world position.
class MBTweenPositionGlobal : public NodeTween {
 public:
  static MBTweenPositionGlobal& MoveTo(Ref<Node> node, Vec3 position, float duration);

  std::function<void(Vec3 position)> OnUpdateValue;
  Vec3 startPosition{0};
  Vec3 endPosition{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The local rotation, the short way between two sets of Euler angles.
class MBTweenRotation : public NodeTween {
 public:
  static MBTweenRotation& RotateTo(Ref<Node> node, Vec3 euler, float duration);

  Vec3 startRotation{0};
  Vec3 endRotation{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The local rotation, angle by angle, so that it can make whole turns.
class MBTweenRotationEulers : public NodeTween {
 public:
  static MBTweenRotationEulers& RotateTo(Ref<Node> node, Vec3 euler, float duration);

  Vec3 startRotation{0};
  Vec3 endRotation{0};

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The world position along a Bezier curve of three or four points.
class MBTweenBezierCurve : public MBTweenBase {
 public:
  static MBTweenBezierCurve& Move(Ref<Node> node, std::vector<Vec3> points, float duration);

  std::vector<Vec3> bezierPoints;
  Ref<Node> target;

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// The world position along one curve of a spline, optionally turning an axis into the way.
class MBTweenBezierSplineMover : public NodeTween {
 public:
  enum class FollowVector {
    FollowForward = 0,
    FollowBackward,
    FollowLeft,
    FollowRight,
    FollowUp,
    FollowDown
  };

  // Walks curve by curve from one joint to another, at `speed` world units a second.
  void MoveBetweenSplines(int firstIndex, int secondIndex, float speed, Action onFinished);

  Ref<BezierSpline> spline;
  int curveIndex = 0;
  bool applyDirection = false;
  FollowVector followVector = FollowVector::FollowForward;
  float followDamping = 1;

 protected:
  void UpdateTweenWithFactor(float factor) override;

 private:
  void TurnTowards(Vec3 direction, float amount);

  EasingMethod _initialEasingMethod = EasingMethod::None;
};

}  // namespace ZUVududo

// The same scale on several nodes.
class MBTweenBatchScale : public ZUVududo::ZUVududOcale {
 public:
  std::vector<Ref<Node>> otherTarget;

 protected:
  void SetScale(Vec3 scale) override;
};
