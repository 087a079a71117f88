/*
 * Moves a fade along the alpha range stored at its start, and lets an animated transition take its
 * length from the animator's clips.
 */
#include "ui/screens/ui_transition_def.h"

#include "engine/animation/animator.h"
#include "ui/screens/ui_screen.h"

namespace UiPackage {

void UiTransitionDefFade::Begin(UiScreen& screen, float from, float to) {
  _alphaFrom = from;
  _alphaTo = to;
  screen.SetAlpha(from);
}

void UiTransitionDefFade::ApplyTransition(float remainingTime, UiScreen& screen) {
  // With a duration of 2 and 0.5 left, the blend is 0.75; a zero duration gives the end value.
  screen.SetAlpha(math::Lerp(_alphaFrom, _alphaTo, _duration > 0 ? 1 - remainingTime / _duration : 1));
}

void UiTransitionDefAnimation::Trigger(UiScreen& screen, const std::string& trigger) {
  Animator& animator = *screen.GetNode().Get<Animator>();
  animator.SetTrigger(trigger);
  const auto& states = animator.States();
  _duration = states.empty() ? 0 : (trigger == _showTrigger ? states.front() : states.back())->Length();
}

}  // namespace UiPackage
