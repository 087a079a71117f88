#include "core/components/node_behaviours.h"

#include "engine/engine.h"
#include "level/effects/auto_destroy_gameplay_scene_objects.h"
#include "publisher/boot/net_serve.h"

void AntiRotator::OnFrame() { GetNode().SetRotation(Quat(1, 0, 0, 0)); }

void DestroyOnRelease::OnCreated() {
  if (!NetServe::isTestChanel()) GetNode().Destroy();
}

void DestroyOwnerInCertainTime::OnStarted() {
  AutoDestroyGameplaySceneObjects::Instance().Add(GetNode());
  _timer = _timeAlive;
}

void DestroyOwnerInCertainTime::OnFrame() {
  _timer -= frame::Delta();
  if (_timer > 0) return;
  AutoDestroyGameplaySceneObjects::Instance().Remove(GetNode());
  GetNode().Destroy();
}
