/*
 * Small behaviours that act on their own node, holding it unturned in the world or destroying it.
 */
#include "core/components/node_behaviours.h"

#include "core/logging/test_channel.h"

#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "engine/engine.h"

void AntiRotator::OnFrame() { GetNode().SetRotation(Quat(1, 0, 0, 0)); }

void DestroyOnRelease::OnCreated() {
  if (!test_channel::IsOn()) GetNode().Destroy();
}

void DestroyOwnerInCertainTime::OnStarted() {
  AutoDestroyGameplaySceneObjects::Instance().Add(GetNode());
  _timer = _timeAlive;
}

void DestroyOwnerInCertainTime::OnFrame() {
  _timer -= frame::Delta();
  if (_timer > 0) return;
  // Taken off the shared list first, so that no entry for a destroyed node stays behind.
  AutoDestroyGameplaySceneObjects::Instance().Remove(GetNode());
  GetNode().Destroy();
}
