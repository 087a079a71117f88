/*
 * Plays a group of tweens and nested sequences as one, so that a single call shows or hides the
 * lot. SetEndState and SetBeginState only hand each part its delay and raise the running flag; the
 * parts then advance by themselves while OnFrame watches until none is running and fires the event
 * for the state reached. Nodes are switched on before the parts start and off once hiding is over.
 * PrepareEntries has to come before a loop that uses entries unchecked, because it drops those
 * whose object is gone.
 */
#include "ui/tweens/mb_tween_animation.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace ZUVududo {
namespace {

// Whether the test holds for every entry whose tween or child still exists.
bool All(const std::vector<MBTweenAnimation::TweenEntry>& entries, auto test) {
  return std::ranges::all_of(entries, [&](const auto& entry) { return !entry.tween || test(*entry.tween); });
}

bool All(const std::vector<MBTweenAnimation::AnimationEntry>& entries, auto test) {
  return std::ranges::all_of(entries,
                             [&](const auto& entry) { return !entry.animation || test(*entry.animation); });
}

}  // namespace

MBTweenAnimation& MBTweenAnimation::Add(MBTweenBase& tween, float delay, bool isForwardOnlyTween) {
  tweens.push_back({tween, delay, isForwardOnlyTween});
  return *this;
}

MBTweenAnimation& MBTweenAnimation::Add(MBTweenAnimation& child, float delay) {
  animations.push_back({child, delay});
  return *this;
}

MBTweenAnimation& MBTweenAnimation::Switching(Node& root) {
  rootToDeactivate = root;
  return *this;
}

bool MBTweenAnimation::IsInBeginState() const {
  const auto atBegin = [](const auto& part) { return part.IsInBeginState(); };
  return All(tweens, atBegin) && All(animations, atBegin);
}

bool MBTweenAnimation::IsInEndState() const {
  if (rootToDeactivate && !rootToDeactivate->IsActiveSelf()) return false;
  const auto atEnd = [](const auto& part) { return part.IsInEndState(); };
  return All(tweens, atEnd) && All(animations, atEnd);
}

void MBTweenAnimation::SetEndState(float delay) {
  SetShown(true);
  PrepareEntries(true);
  for (const TweenEntry& entry : tweens) {
    // The snap keeps the begin value in place while the delay runs, since a play applies nothing
    // until its delay is over. A smooth tween is left alone, so that it can start from its present
    // value.
    if (!entry.tween->smooth) entry.tween->SetBeginStateImmediately();
    // The unscaled duration is passed because Play stores it in the tween's duration field; a
    // scaled one would be multiplied again at each play.
    entry.tween->SetEndState((entry.delay + delay) * _durationScale, entry.tween->duration);
  }
  for (const AnimationEntry& entry : animations) {
    entry.animation->SetBeginStateImmediately();
    entry.animation->SetEndState((entry.delay + delay) * _durationScale);
  }
  SetRunning(true);
}

void MBTweenAnimation::SetBeginState(float delay) {
  if (rootToDeactivate) rootToDeactivate->SetActive(true);
  PrepareEntries(false);
  for (const TweenEntry& entry : tweens) {
    if (entry.isForwardOnlyTween) {
      entry.tween->SetBeginStateImmediately();
      continue;
    }
    if (!entry.tween->smooth) entry.tween->SetEndStateImmediately();
    // Mirrors the timeline. At scale 1 and no extra delay, take A with delay 0 and duration 0.2,
    // and B with delay 0.1 and duration 0.3: the total is 0.4, B ends at 0.4 and so starts hiding
    // at 0, while A ends at 0.2 and starts at 0.2.
    const float endsAt = _durationScale * entry.delay + entry.tween->ScaledDuration();
    entry.tween->SetBeginState(TotalReverseDuration() - endsAt + _durationScale * delay,
                               entry.tween->duration);
  }
  for (const AnimationEntry& entry : animations) {
    entry.animation->SetEndStateImmediately();
    const float endsAt = _durationScale * entry.delay + entry.animation->TotalDuration();
    entry.animation->SetBeginState(TotalDuration() - endsAt + _durationScale * delay);
  }
  SetRunning(true);
}

void MBTweenAnimation::SetBeginStateImmediately() {
  PrepareEntries(true);
  for (const TweenEntry& entry : tweens) entry.tween->SetBeginStateImmediately();
  for (const AnimationEntry& entry : animations) entry.animation->SetBeginStateImmediately();
  SetShown(false);
  SetRunning(false);
}

void MBTweenAnimation::SetEndStateImmediately() {
  SetShown(true);
  PrepareEntries(true);
  for (const TweenEntry& entry : tweens) entry.tween->SetEndStateImmediately();
  for (const AnimationEntry& entry : animations) entry.animation->SetEndStateImmediately();
  SetRunning(false);
}

void MBTweenAnimation::SetDurationScale(float scale) {
  _durationScale = scale;
  for (const TweenEntry& entry : tweens) {
    if (entry.tween) entry.tween->durationScale = scale;
  }
  for (const AnimationEntry& entry : animations) {
    if (entry.animation) entry.animation->SetDurationScale(scale);
  }
}

void MBTweenAnimation::OnCreated() {
  if (playOnAwake) {
    SetEndState(0);
  } else {
    SetEnabled(_isAnimationRunning);
  }
  _isReady = true;
}

void MBTweenAnimation::OnFrame() {
  // Pausing disables the tweens, which then count as not running; without this exit they would be
  // taken for finished.
  if (_isPaused) return;
  if (!_isAnimationRunning) return SetEnabled(false);
  if (IsAnyPartRunning()) return;
  // Cleared before the event fires, so that a true flag further down means that a listener or the
  // loop has started a new play and the nodes must stay on.
  _isAnimationRunning = false;
  if (IsInBeginState()) {
    OnBeginStateSet.Fire();
    if (looping == LoopType::PingPong) SetEndState(0);
    if (looping == LoopType::Loop) SetBeginState(0);
    // A listener may have shown it again.
    if (!_isAnimationRunning) SetShown(false);
  } else if (IsInEndState()) {
    OnEndStateSet.Fire();
    if (looping == LoopType::PingPong) SetBeginState(0);
    if (looping == LoopType::Loop) SetEndState(0);
  }
}

float MBTweenAnimation::CachedDuration(bool withForwardOnlyTweens) {
  if (_totalDuration >= 0) return _totalDuration;
  const auto include = [&](float delay, float length) {
    // ScaledDuration already has the tween's scale in it, the delay does not: with both scales at
    // 2, delay 0.1 and duration 0.3 give 0.2 + 0.6 = 0.8.
    _totalDuration = std::max(_totalDuration, _durationScale * delay + length);
  };
  for (const TweenEntry& entry : tweens) {
    const bool counts = withForwardOnlyTweens || !entry.isForwardOnlyTween;
    if (entry.tween && counts) include(entry.delay, entry.tween->ScaledDuration());
  }
  for (const AnimationEntry& entry : animations) {
    if (entry.animation) include(entry.delay, entry.animation->TotalDuration());
  }
  return _totalDuration;
}

void MBTweenAnimation::SetPaused(bool paused) {
  _isPaused = paused;
  for (const TweenEntry& entry : tweens) {
    if (entry.tween) entry.tween->SetEnabled(!paused);
  }
}

void MBTweenAnimation::SetShown(bool shown) {
  if (rootToDeactivate) rootToDeactivate->SetActive(shown);
  for (const Ref<Renderer>& renderer : renderersToDeactivate) {
    if (renderer) renderer->SetEnabled(shown);
  }
  for (const Ref<Node>& node : additionalsToDeactivate) {
    if (node) node->SetActive(shown);
  }
}

void MBTweenAnimation::SetRunning(bool running) {
  _isAnimationRunning = running;
  SetEnabled(running);
}

void MBTweenAnimation::PrepareEntries(bool largestDelayFirst) {
  std::erase_if(tweens, [](const TweenEntry& entry) { return !entry.tween; });
  std::erase_if(animations, [](const AnimationEntry& entry) { return !entry.animation; });
  if (!needSortTweens) return;
  // When several tweens snap the same property, the last one wins. Showing sorts delays 0 and 0.5
  // into 0.5, 0, so the begin value that stays is that of the tween due first; hiding sorts the
  // other way. The public list itself is reordered, and equal delays may change places.
  std::ranges::sort(tweens, {},
                    [&](const TweenEntry& entry) { return largestDelayFirst ? -entry.delay : entry.delay; });
}

bool MBTweenAnimation::IsAnyPartRunning() const {
  return !All(tweens, [](const MBTweenBase& tween) { return !tween.IsRunning(); }) ||
         !All(animations, [](const MBTweenAnimation& child) { return !child.IsAnimationRunning(); });
}

}  // namespace ZUVududo

void MBTweenAnimationComposite::SetIsAnimationRunning(bool) {
  // Throws for either argument: the running state is worked out from showAnim and hideAnim, so
  // there is no flag to set.
  throw std::logic_error("A composite runs when its parts do; it cannot be told to");
}
