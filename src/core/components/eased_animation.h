#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Image;

namespace HalvexPackages::Tech::EasedAnimations {

// A number over an animation's progress; 0 while it is toggled off.
struct FloatData {
  enum class Method { Curve = 0, ThereAndBack = 1 };

  bool toggle = false;
  Method methodChoice = Method::Curve;
  Curve curve;
  float multiplier = 1;
  float startValue = 0;
  float endValue = 0;

  float At(float percentage) const;
};

// One number for all three axes, if that is toggled on, or else one for each.
struct Vector3Data {
  bool toggle = false;
  FloatData xyzData;
  FloatData xData;
  FloatData yData;
  FloatData zData;

  Vec3 At(float percentage) const;
};

// A steady turn, in degrees a second.
struct RotateData {
  bool toggle = false;
  Vec3 rotate{0};
  float multiplier = 1;
};

// What an EasedAnimation does, and when.
struct AnimationData {
  Vector3Data position;
  Vector3Data rotation;
  Vector3Data scale;
  FloatData alpha;
  RotateData rotate;
  float duration = 1;
  float beforeDelay = 0;
  float afterDelay = 0;
  bool loop = false;
  float percentage = 0;  // Of the phase under way.
};

// Moves, turns, scales and fades its node, relative to the pose it has when it is first started.
class EasedAnimation : public Component {
 public:
  void StartAnimation();
  // Leaves the node as it stands.
  void StopAnimation();

  void OnCreated() override;

  bool animated = true;
  bool launchAtStart = false;
  AnimationData animationData;
  // The alpha goes to the group, or without one to the image.
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> image;

 private:
  struct Origin {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale;
  };

  Task<> Run();
  Task<> RunPhase(float seconds, bool moves);
  void Apply();
  void SetAlpha(float alpha);

  std::optional<Origin> _origin;
};

}  // namespace HalvexPackages::Tech::EasedAnimations
