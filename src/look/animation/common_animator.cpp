/*
 * Blends shader properties of renderers over time and then puts them back. StartAnimation either
 * redirects a running animation of the same type and renderers or adds a new one. Each animation
 * captures its values, writes the blend every frame and lets go of them when its time is up.
 * Finished ones stay listed until all have finished, and then DeInit clears the list.
 */
#include "look/animation/common_animator.h"

#include "engine/base/frame.h"
#include "engine/render/renderer.h"

// One shader property of some renderers on its way from a start to an end value.
class CommonAnimation {
 public:
  CommonAnimation(CommonAnimator::Renderers renderers, const IAnimationData& data);

  EAnimationType Type() const { return _type; }
  bool AffectsSameMaterials(const CommonAnimator::Renderers& renderers) const {
    return renderers == _renderers;
  }
  // The end itself still counts as running, so an animation of duration 0 gets its one update.
  bool Running() const { return _elapsedTime <= _course.duration; }
  void Update();
  void Override(const IAnimationData& data);
  void ResetToDefaultValues();

 private:
  // Colours and numbers alike, as the shader gets them.
  struct Course {
    ShaderId property;
    float duration;
    // Without a start the blend begins at the present value; without an end it goes to the value
    // that will be restored.
    std::optional<Vec4> start;
    std::optional<Vec4> end;
    KeyFrameAnimation keys;
  };

  struct AnimatedValue {
    Ref<Renderer> renderer;
    Vec4 start;
    Vec4 end;
    Vec4 original;
    bool wasOwn;  // Otherwise the original was the material's, which must show through again afterwards.
  };

  static Course CourseOf(const IAnimationData& data);
  Vec4 PresentValue(const Renderer& renderer) const;
  void Capture();
  void SwitchWhiteScale(bool on);

  CommonAnimator::Renderers _renderers;
  EAnimationType _type;
  Course _course;
  // Empty once the animation has let go, which is how Override knows that it must capture again.
  std::vector<AnimatedValue> _values;
  float _elapsedTime = 0;
};

namespace {

constexpr ShaderId kTintColor = "_TintColor";
constexpr ShaderId kEmissionColor = "_EmissionColor";
constexpr ShaderId kWhiteScaleForce = "_WhiteScaleForce";
constexpr ShaderId kWhiteScaleEnabled = "_WhiteScaleEnabled";

EAnimationType TypeOf(const IAnimationData& data) {
  return std::holds_alternative<ColorAnimationData>(data) ? EAnimationType::Color : EAnimationType::Number;
}

std::optional<Vec4> AsVector(std::optional<Color> color) {
  return color ? std::optional(color->ToVec4()) : std::nullopt;
}

// A number travels in the first component, so that one blend serves colours and numbers.
std::optional<Vec4> AsVector(std::optional<float> number) {
  return number ? std::optional(Vec4(*number, 0, 0, 0)) : std::nullopt;
}

}  // namespace

CommonAnimation::CommonAnimation(CommonAnimator::Renderers renderers, const IAnimationData& data)
    : _renderers(std::move(renderers)), _type(TypeOf(data)), _course(CourseOf(data)) {
  Capture();
}

void CommonAnimation::Update() {
  if (!Running()) return;
  _elapsedTime += frame::Delta();
  // The last step may overshoot: with a duration of 0.5, going from 0.48 to 0.52 asks the keys for
  // 1.04. A duration of 0 goes straight to 1 and avoids the division.
  const float blend =
      _course.keys.GetCurrentValue(_course.duration > 0 ? _elapsedTime / _course.duration : 1);
  for (const AnimatedValue& value : _values) {
    if (!value.renderer) continue;
    value.renderer->Values().SetVector(_course.property, math::Lerp(value.start, value.end, blend));
  }
  // The end value does not stay: the renderers are reset in the same frame that passes the
  // duration.
  if (!Running()) ResetToDefaultValues();
}

void CommonAnimation::Override(const IAnimationData& data) {
  const ShaderId property = _course.property;
  _course = CourseOf(data);
  // The captured originals belong to this property, so it is kept even if the new data names the
  // other colour.
  _course.property = property;
  _elapsedTime = 0;
  // One that has finished beside a longer one has let go of its values.
  if (_values.empty()) return Capture();
  for (AnimatedValue& value : _values) {
    if (!value.renderer) continue;
    // Going on from the present value avoids a jump: a blend from 0 to 1 caught at 0.5 continues
    // from 0.5. The original is left alone, so the later reset does not restore a value from
    // midway.
    value.start = _course.start.value_or(PresentValue(*value.renderer));
    value.end = _course.end.value_or(value.original);
  }
}

void CommonAnimation::ResetToDefaultValues() {
  for (const AnimatedValue& value : _values) {
    if (!value.renderer) continue;
    ShaderValues& values = value.renderer->Values();
    value.wasOwn ? values.SetVector(_course.property, value.original) : values.Remove(_course.property);
  }
  // Must come before the clearing, because it finds the renderers through _values. A second reset
  // then has nothing to do.
  SwitchWhiteScale(false);
  _values.clear();
}

CommonAnimation::Course CommonAnimation::CourseOf(const IAnimationData& data) {
  if (const auto* color = std::get_if<ColorAnimationData>(&data)) {
    const ShaderId property =
        color->ColorType == ColorAnimationData::EColorType::Tint ? kTintColor : kEmissionColor;
    return {property, color->Duration, AsVector(color->StartColor), AsVector(color->EndColor),
            color->KeyframeAnimation};
  }
  const auto& number = std::get<NumberAnimationData>(data);
  return {kWhiteScaleForce, number.Duration, AsVector(number.StartNumber), AsVector(number.EndNumber),
          number.KeyframeAnimation};
}

Vec4 CommonAnimation::PresentValue(const Renderer& renderer) const {
  // A value set on the renderer hides the material's, so it is looked up first.
  if (const Vec4* own = renderer.Values().FindVector(_course.property)) return *own;
  return renderer.GetMaterial() ? renderer.GetMaterial().Values().GetVector(_course.property) : Vec4(0);
}

void CommonAnimation::Capture() {
  for (const Ref<Renderer>& renderer : _renderers) {
    if (!renderer) continue;
    const Vec4 present = PresentValue(*renderer);
    const Vec4 start = _course.start.value_or(present);
    // A start given in the data counts as the original and as the renderer's own, so the reset
    // leaves the renderer at that start. Without one, a renderer that only showed its material's
    // value has the property removed again.
    const bool wasOwn = _course.start || renderer->Values().Has(_course.property);
    _values.push_back({renderer, start, _course.end.value_or(present), start, wasOwn});
  }
  SwitchWhiteScale(true);
}

void CommonAnimation::SwitchWhiteScale(bool on) {
  // Colours have no switch to turn. For white scale, the force is 0 after switching either way,
  // until the next update writes it.
  if (_course.property != kWhiteScaleForce) return;
  for (const AnimatedValue& value : _values) {
    if (!value.renderer) continue;
    value.renderer->Values().SetFloat(kWhiteScaleEnabled, on ? 1 : 0);
    value.renderer->Values().SetFloat(kWhiteScaleForce, 0);
  }
}

CommonAnimator::CommonAnimator() = default;
CommonAnimator::~CommonAnimator() = default;

void CommonAnimator::StartAnimation(Ref<Renderer> renderer, IAnimationData data, EAnimationType type) {
  StartAnimation(Renderers{renderer}, std::move(data), type);
}

void CommonAnimator::StartAnimation(Renderers renderers, IAnimationData data, EAnimationType type) {
  StartAnimation(std::move(renderers), std::vector{std::move(data)}, type);
}

void CommonAnimator::StartAnimation(Renderers renderers, std::vector<IAnimationData> dataList,
                                    EAnimationType type) {
  // Both are remembered, so that StartAnimation(type) can start the entries of one type from the
  // list and leave the others waiting.
  _animatedRenderers = std::move(renderers);
  _animationData = std::move(dataList);
  StartAnimation(type);
}

void CommonAnimator::StartAnimation(EAnimationType type) {
  for (const IAnimationData& data : _animationData) {
    if (TypeOf(data) != type) continue;
    bool overridden = false;
    // Of two entries of the same type, the first adds an animation and the second finds and
    // overrides it at once, so the last entry counts.
    for (const auto& animation : _animations) {
      if (animation->Type() != type || !animation->AffectsSameMaterials(_animatedRenderers)) continue;
      animation->Override(data);
      overridden = true;
    }
    if (!overridden) _animations.push_back(std::make_unique<CommonAnimation>(_animatedRenderers, data));
  }
}

void CommonAnimator::DeInit() {
  // Animations cut short are put back too; for finished ones this does nothing.
  for (const auto& animation : _animations) animation->ResetToDefaultValues();
  _animations.clear();
}

void CommonAnimator::OnFrame() {
  for (const auto& animation : _animations) animation->Update();
  // One that has finished beside a longer one waits here, and can still be overridden and run
  // again.
  if (std::ranges::none_of(_animations, &CommonAnimation::Running)) DeInit();
}
