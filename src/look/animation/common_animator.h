#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "look/animation/key_frame_animation.h"

class CommonAnimation;
class Renderer;

enum class EAnimationType { Color = 0, Number = 1 };

// The course of a renderer's "_TintColor" or "_EmissionColor". An end that is not set is the present colour.
struct ColorAnimationData {
  enum class EColorType { Tint = 0, Emission = 1 };

  float Duration = 0.3f;
  EColorType ColorType = EColorType::Tint;
  std::optional<Color> StartColor;
  std::optional<Color> EndColor;
  KeyFrameAnimation KeyframeAnimation = KeyFrameAnimation::Flash();
};

// The same for "_WhiteScaleForce"; "_WhiteScaleEnabled" is on meanwhile.
struct NumberAnimationData {
  enum class ENumberColorType { WhiteScale = 0 };

  float Duration = 0.3f;
  std::optional<float> StartNumber;
  std::optional<float> EndNumber;
  ENumberColorType NumberColorType = ENumberColorType::WhiteScale;
  KeyFrameAnimation KeyframeAnimation = KeyFrameAnimation::Flash();
};

using IAnimationData = std::variant<ColorAnimationData, NumberAnimationData>;

// Makes renderers flash or glow through their own shader values, and then puts those back.
class CommonAnimator : public Component {
 public:
  using Renderers = std::vector<Ref<Renderer>>;

  CommonAnimator();
  ~CommonAnimator() override;

  // A running animation of that type on the same renderers starts over from its present value. Data
  // that is not of that type is skipped.
  void StartAnimation(Ref<Renderer> renderer, IAnimationData data, EAnimationType type);
  void StartAnimation(Renderers renderers, IAnimationData data, EAnimationType type);
  void StartAnimation(Renderers renderers, std::vector<IAnimationData> dataList, EAnimationType type);
  // With the renderers and data of the last start.
  void StartAnimation(EAnimationType type);
  // Puts every value back at once.
  void DeInit();

  void OnFrame() override;
  void OnDestroyed() override { DeInit(); }

 private:
  std::vector<IAnimationData> _animationData;
  Renderers _animatedRenderers;
  std::vector<std::unique_ptr<CommonAnimation>> _animations;
};
