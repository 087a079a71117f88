#pragma once

#include <functional>
#include <memory>

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "look/animation/transform_animation_data.h"

class Animator;
class GoalDefinition;
class Label;
class ParticleSystem;
class Piece;
class PieceIcon;
class TransformAnimator;

namespace UiPackage {
class UiButton;
}

// One goal: its picture, and how many are missing or a tick.
class GoalIcon : public Component {
 public:
  static constexpr char kTemplate[] = "GoalIcon";
  // As it is built, in canvas units; the picture is smaller than the whole.
  static constexpr float kSize = 160;
  static constexpr float kPictureSize = 122;
  static constexpr float kCounterFontSize = 58;

  void Build(Node& root);
  void Init(std::shared_ptr<GoalDefinition> goalDefinition, float textSize,
            std::function<void(GoalDefinition&)> collectAction);

  const GoalDefinition& GetGoalDefinition() const { return *_goalDefinition; }
  void UpdateUi(int newAmount, bool playFeedback);
  void SetTextSize(float size);
  void SetSize(float size);

 private:
  Ref<PieceIcon> _icon;
  Ref<Label> _amount;
  Ref<Node> _tick;
  Ref<Animator> _animator;
  Ref<ParticleSystem> _collectFX;
  Ref<UiPackage::UiButton> _collectButton;
  std::shared_ptr<GoalDefinition> _goalDefinition;
};

// Carries a display piece across the interface, and destroys itself on arriving.
class GoalProjectile : public Component {
 public:
  static constexpr char kTemplate[] = "GoalProjectile";

  void Build(Node& root);
  // `destination` is in the parent's space.
  void Init(Vec3 destination, Ref<Piece> piece, const ITransformAnimationData& animationData,
            Action onAnimationDone);

 private:
  void DestroyAndNotify(Action onAnimationDone);

  Ref<TransformAnimator> _animator;
};
