/*
 * Animates the kit's buttons, pop-in nodes, spinners and switches. The timed motions go through
 * Animate, which feeds an eased fraction to a callback frame by frame. Before a component starts a
 * new motion over a running one it stops its tasks, as two of them would write the same value in
 * turn.
 */
#include "look/widget_behaviours.h"

#include "core/sound/sounds_system.h"
#include "engine/animation/ease.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/theme.h"

namespace look {
namespace {

constexpr Vec3 kSquashed{0.95f, 0.9f, 1};

// Calls `show` with the eased fraction in every frame, this one included.
Task<> Animate(float seconds, Ease ease, std::function<void(float)> show) {
  // The last value is shown after the loop, so the motion ends exactly at 1 whatever the frame
  // times; with zero seconds only that call is made.
  for (float elapsed = 0; elapsed < seconds; elapsed += frame::RealDelta()) {
    show(Eased(ease, elapsed / seconds));
    co_await NextFrame();
  }
  show(1);
}

}  // namespace

void ButtonFeel::OnActivated() {
  if (!face) face = GetNode();
  PushButton& button = *GetNode().Get<PushButton>();
  OwnWhileActive(button.Pressed.SubscribeToChanges([this](bool pressed) { OnPressedChanged(pressed); }));
  OwnWhileActive(button.Clicked.Subscribe([&button] {
    if (!button.HasPointerClickObservers()) SoundsSystem::Play("button_click");
  }));
}

void ButtonFeel::OnDeactivated() {
  if (std::exchange(_displaced, false)) face->SetLocalScale(_restScale);
}

void ButtonFeel::OnPressedChanged(bool pressed) {
  if (!IsLive() || !GetNode().IsActive()) return;
  // The rest scale is read only when no squash is under way. Otherwise a quick second press would
  // take a half-squashed scale for the normal one.
  if (!std::exchange(_displaced, true)) _restScale = face->LocalScale();
  StopTasks();
  Start(Squash(pressed));
}

Task<> ButtonFeel::Squash(bool pressed) {
  const Vec3 from = face->LocalScale();
  const Vec3 to = pressed ? _restScale * kSquashed : _restScale;
  // Starts from the current scale, so a release halfway does not jump. OutBack overshoots its end,
  // which is why the lerp is unclamped.
  co_await Animate(pressed ? 0.07f : 0.22f, pressed ? Ease::OutQuad : Ease::OutBack,
                   [=, this](float t) { face->SetLocalScale(math::LerpUnclamped(from, to, t)); });
  _displaced = pressed;
}

void SpringIn::OnActivated() { Start(Play()); }

void SpringIn::OnDeactivated() {
  // Full size is taken to be 1, so any other scale set on this node is lost.
  StopTasks();
  GetNode().SetLocalScale(1);
}

Task<> SpringIn::Play() {
  const Ref<Canvas> canvas = GetNode().GetInParents<Canvas>();
  const auto show = [this](float t) { GetNode().SetLocalScale(math::LerpUnclamped(0.7f, 1.f, t)); };
  show(0);
  // A screen's canvas is switched off right after it is made, until its turn comes.
  co_await NextFrame();
  co_await WaitUntil([canvas] { return !canvas || canvas->IsShown(); });
  co_await Animate(0.28f, Ease::OutBack, show);
}

// At the default -18 degrees a second, a full turn takes 20 seconds.
void Spin::OnFrame() { GetNode().Rotate({0, 0, degreesPerSecond * frame::RealDelta()}); }

void ToggleSwitch::SetOn(bool on) {
  _on = on;
  StopTasks();
  Show(on);
}

void ToggleSwitch::OnActivated() {
  Show(_on);
  OwnWhileActive(GetNode().Get<PushButton>()->Clicked.Subscribe([this] { Flip(); }));
}

void ToggleSwitch::Flip() {
  _on = !_on;
  StopTasks();
  Start(Slide());
  // Fired last, so a listener that asks IsOn gets the new state.
  Changed.Fire(_on);
}

Task<> ToggleSwitch::Slide() {
  return Animate(0.15f, Ease::OutQuad,
                 [this, from = _position](float t) { Show(math::Lerp(from, float(_on), t)); });
}

void ToggleSwitch::Show(float position) {
  _position = position;
  const Vec2 size = track->GetRect().Size();
  track->SetColor(math::Lerp(Grey, Green, position));
  // On a track of 100 by 40 the knob travels from -30 to 30. Both track and knob must be set by
  // then.
  knob->SetAnchoredPosition({(position - 0.5f) * (size.x - size.y), 0});
}

}  // namespace look
