/*
 * Turns pointer clicks into tracked actions with a sound, and builds the rewarded video button on
 * top of that. While active, a button listens to its PushButton, filters the clicks and passes
 * them to ClickButton. RvButton sets its own action there, which opens a video and later calls one
 * of two listeners; RvIcon shows whether a video is ready.
 */
#include "ui/widgets/ui_button.h"

#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "online/tracking/game_tracking_system.h"
#include "publisher/ads/ad.h"

namespace UiPackage {
namespace {

constexpr double kDoubleTapSeconds = 0.5;

}  // namespace

void UiButton::Init(Action action) {
  _needsDeInit = true;
  _buttonAction = std::move(action);
  OnInit();
}

void UiButton::Init(Action action, const std::string& text) {
  SetText(text);
  Init(std::move(action));
}

void UiButton::Deinit() {
  // The flag is set by Init and cleared here, so a second Deinit, or one without an Init, does
  // nothing.
  if (!std::exchange(_needsDeInit, false)) return;
  _buttonAction = nullptr;
  Button().RemoveAllListeners();
}

void UiButton::SetText(const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") != text.npos)
    GetNode().GetInChildren<Label>(Search::All)->SetText(text);
}

void UiButton::ClickButton() {
  SendTrackEvent();
  // The action may be empty; the click is still tracked and heard.
  CallIfSet(_buttonAction);
  SoundsSystem::Play("button_click");
}

void UiButton::SendTrackEvent() const {
  if (!_trackingId.empty())
    Orvalis::ServiceLocator::GetService<GameTrackingSystem>()->TrackButton(_trackingId);
}

// Adds the PushButton on first use, so callers get a valid reference even on a node that had none.
PushButton& UiButton::Button() const { return GetNode().GetOrAdd<PushButton>(); }

bool UiButton::Interactable() const { return Button().IsInteractable(); }

void UiButton::SetInteractable(bool interactable) { Button().SetInteractable(interactable); }

void UiButton::OnActivated() {
  Button().SetEnabled(true);
  // After a click passes, others within half a second are dropped. `allowDoubleClick` is read
  // here, so a change takes effect at the next activation.
  const auto clicks = Button().PointerClicks().ThrottleFirst(allowDoubleClick ? 0 : kDoubleTapSeconds);
  OwnWhileActive(clicks.Subscribe([this](const PointerEvent& click) {
    // A pointer id of 1 or more, such as a second finger, is ignored. Interactable is asked at
    // each click, not on activation.
    if (click.pointerId <= 0 && Interactable()) ClickButton();
  }));
}

void UiButton::OnDeactivated() { Button().SetEnabled(false); }

void RvIcon::UpdateIcon(bool isRVLoaded, bool parentActive) {
  _parentActive = parentActive;
  UpdateIcon(isRVLoaded);
}

void RvIcon::UpdateIcon(bool isRVLoaded) {
  for (const Ref<Image>& icon : _icons) {
    icon->SetSprite(isRVLoaded ? _rvIcon : _loadingIcon);
    icon->SetColor(isRVLoaded ? Color::White() : _rvLoadingColor);
  }
  // The old turn must stop before the icon is set upright, or it would go on turning it and a
  // second one would run beside it.
  _loadingAnimation.Kill();
  // A fraction of 0.25 gives -90 degrees, a quarter turn clockwise.
  const auto turn = [this](float fraction) { GetNode().SetLocalEulerAngles({0, 0, -360 * fraction}); };
  turn(0);
  if (!isRVLoaded && _parentActive && GetNode().IsActiveSelf()) {
    _loadingAnimation = tween::Run(this, 1, Ease::Linear, turn).Loops(-1);
  }
}

void RvButton::Init(Action onShown, Action onCancel, std::function<bool()> onUpdateInteractivity) {
  UiButton::Init([this] { ShowRewardedVideo(); });
  _rewardedVideoShownListener = std::move(onShown);
  _cancelListener = std::move(onCancel);
  _onUpdateInteractivity = std::move(onUpdateInteractivity);
}

void RvButton::ShowRewardedVideo() {
  // The button may be destroyed while the video plays; the reference is then empty and no listener
  // is called.
  const auto finish = [button = Ref(this)](bool complete) {
    if (button) button->OnRewardedVideoFinished(complete);
  };
  AD::OpenVideo(aDName, std::bind_front(finish, true), std::bind_front(finish, false));
}

void RvButton::OnRewardedVideoFinished(bool complete) {
  CallIfSet(complete ? _rewardedVideoShownListener : _cancelListener);
}

void RvButton::UpdateRvIconInternal(bool interactive) {
  // When the callback returns false, the button keeps its present state, but the icon is still
  // updated.
  if (!_onUpdateInteractivity || _onUpdateInteractivity()) SetInteractable(interactive);
  if (_rvIcon) _rvIcon->UpdateIcon(interactive, GetNode().IsActive());
}

}  // namespace UiPackage
