#pragma once

#include <vector>

#include "ui/tweens/mb_tween_base.h"

class Renderer;

// Something that shows by playing to its end state and hides by playing back to its begin state.
class MBTweenAnimationAbstract : public Component {
 public:
  virtual Event<>& OnEndStateSetEvent() = 0;
  virtual Event<>& OnBeginStateSetEvent() = 0;
  virtual bool IsAnimationRunning() const = 0;
  virtual void SetIsAnimationRunning(bool running) = 0;
  virtual bool IsInBeginState() const = 0;
  virtual bool IsInEndState() const = 0;
  virtual void SetEndState(float delay = 0) = 0;
  virtual void SetBeginState(float delay = 0) = 0;
  // These raise no event.
  virtual void SetBeginStateImmediately() = 0;
  virtual void SetEndStateImmediately() = 0;
};

namespace ZUVududo {

// Plays tweens and child sequences together, each after its own delay; hiding runs them in reverse order.
//   _show = root.Add<ZUVududo::MBTweenAnimation>()
//       .Add(ui_tween::Fade(curtain, 0, 1, 0.2f))
//       .Add(ui_tween::Scale(panel, 0, 1, 0.3f, Ease::OutBack), 0.1f)
//       .Switching(content);
class MBTweenAnimation : public MBTweenAnimationAbstract {
 public:
  struct AnimationEntry {
    Ref<MBTweenAnimation> animation;
    float delay = 0;
  };
  struct TweenEntry {
    Ref<MBTweenBase> tween;
    float delay = 0;
    bool isForwardOnlyTween = false;  // Snaps to its begin state on hiding.
  };

  MBTweenAnimation& Add(MBTweenBase& tween, float delay = 0, bool isForwardOnlyTween = false);
  MBTweenAnimation& Add(MBTweenAnimation& child, float delay = 0);
  // Sets `rootToDeactivate`.
  MBTweenAnimation& Switching(Node& root);

  Event<>& OnEndStateSetEvent() override { return OnEndStateSet; }
  Event<>& OnBeginStateSetEvent() override { return OnBeginStateSet; }
  bool IsAnimationRunning() const override { return _isAnimationRunning; }
  void SetIsAnimationRunning(bool running) override { _isAnimationRunning = running; }
  bool IsInBeginState() const override;
  bool IsInEndState() const override;
  void SetEndState(float delay = 0) override;
  void SetBeginState(float delay = 0) override;
  void SetBeginStateImmediately() override;
  void SetEndStateImmediately() override;

  // The two share one cached value: whichever is asked first fixes it. Negative for an empty sequence.
  float TotalDuration() { return CachedDuration(true); }
  float TotalReverseDuration() { return CachedDuration(false); }
  float DurationScale() const { return _durationScale; }
  void SetDurationScale(float scale);
  // Of its own tweens, not of its children.
  void Pause() { SetPaused(true); }
  void Unpause() { SetPaused(false); }
  bool IsReady() const { return _isReady; }

  void OnCreated() override;
  void OnFrame() override;

  bool playOnAwake = false;
  bool needSortTweens = false;
  // These are switched on for showing and off after hiding.
  Ref<Node> rootToDeactivate;
  std::vector<Ref<Renderer>> renderersToDeactivate;
  std::vector<Ref<Node>> additionalsToDeactivate;
  std::vector<AnimationEntry> animations;
  std::vector<TweenEntry> tweens;
  LoopType looping = LoopType::None;
  Event<> OnEndStateSet;
  Event<> OnBeginStateSet;

 private:
  float CachedDuration(bool withForwardOnlyTweens);
  void SetPaused(bool paused);
  void SetShown(bool shown);
  void SetRunning(bool running);
  void PrepareEntries(bool largestDelayFirst);
  bool IsAnyPartRunning() const;

  float _totalDuration = -100;
  float _durationScale = 1;
  bool _isAnimationRunning = false;
  bool _isReady = false;
  bool _isPaused = false;
};

}  // namespace ZUVududo

// Shows with one sequence and hides with another.
class MBTweenAnimationComposite : public MBTweenAnimationAbstract {
 public:
  Event<>& OnEndStateSetEvent() override { return showAnim->OnEndStateSetEvent(); }
  Event<>& OnBeginStateSetEvent() override { return hideAnim->OnBeginStateSetEvent(); }
  bool IsAnimationRunning() const override {
    return showAnim->IsAnimationRunning() || hideAnim->IsAnimationRunning();
  }
  // Throws.
  void SetIsAnimationRunning(bool running) override;
  bool IsInBeginState() const override { return hideAnim->IsInBeginState(); }
  bool IsInEndState() const override { return showAnim->IsInEndState(); }
  void SetEndState(float delay = 0) override { showAnim->SetEndState(delay); }
  void SetBeginState(float delay = 0) override { hideAnim->SetBeginState(delay); }
  void SetBeginStateImmediately() override { hideAnim->SetBeginStateImmediately(); }
  void SetEndStateImmediately() override { showAnim->SetEndStateImmediately(); }

  Ref<MBTweenAnimationAbstract> showAnim;
  Ref<MBTweenAnimationAbstract> hideAnim;
};
