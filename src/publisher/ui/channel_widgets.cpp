/*
 * Connects single interface nodes to channel settings and SDK calls. The button and label widgets
 * act once, at creation or start, on what NetServe and PayManager report at that moment; the tap
 * counter and the rotator keep state between clicks or frames.
 */
#include "publisher/ui/channel_widgets.h"

#include "core/logging/log.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "publisher/boot/net_serve.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/sdk/pay_manager.h"
#include "publisher/utils/text.h"

void AH::BtnMoreGame::OnCreated() {
  GetNode().Get<PushButton>()->AddListener(Kx::PayManager::OpenMoreGame);
  if (!Kx::PayManager::IsMoreGameBtn() || !NetServe::GetState().isOppoChanel) GetNode().Destroy();
}

void BtnChildrenUrl::OnStarted() {
  const std::string url = NetServe::GetState().ChildrenUrl;
  if (Kx::IsBlank(url)) return GetNode().SetActive(false);
  GetNode().Get<PushButton>()->AddListener([url] { Kx::CoreManager::OpenUrl(url); });
}

void LXFS::OnStarted() { GetNode().Get<Label>()->SetText(NetServe::GetLXFS()); }

void yingxiaobao::OnPointerClick(const PointerEvent& /*event*/) {
  // Measures the gap since the previous tap, not the whole run: ten taps 0.9 s apart still count.
  if (frame::RealTime() - _lastTap > ResetTime) _tapCount = 0;
  _lastTap = frame::RealTime();
  if (++_tapCount < RequiredTapCount) return;

  Clicked.Fire();
  _tapCount = 0;
  FDebug::debug::LogError("===调用营销包");
  Kx::CoreManager::ShowYXDebugDialog();
}

void RotateAni::OnStarted() {
  // The other axes stay 0; a Speed of 0.5 gives 180 degrees a second.
  rotValues[int(_RotateDir)] = 360;
  _angles.y = GetNode().LocalEulerAngles().y;
}

void RotateAni::OnFrame() {
  if (!isDeadLock) return GetNode().Rotate(rotValues * frame::Delta() * Speed);
  float& angle = _angles[int(_RotateDir)];
  angle += _RotateDir == RotateDir::Y ? -Speed : Speed;
  if (std::abs(angle) > 360) angle = 0;
  GetNode().SetLocalEulerAngles(_angles);
}
