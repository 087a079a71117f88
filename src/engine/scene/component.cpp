/*
 * Takes a component through its life. Create, RefreshLive and Retire change their flags before
 * they call a hook, so a hook that leads back into them finds the new state and is not run twice.
 */
#include "engine/scene/component.h"

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/scene_graph.h"

uint16_t detail::NewComponentKind() {
  static uint16_t kinds = 0;
  return ++kinds;
}

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  RefreshLive();
}

void Component::Destroy() { Global<SceneGraph>().QueueDestroy(*this); }

bool Component::AcceptsTasks() const { return _node && _node->IsActive(); }

void Component::Create() {
  if (_retired || !_node->IsActive() || std::exchange(_created, true)) return;
  Guarded([this] { OnCreated(); });
}

void Component::RefreshLive() {
  const bool live = _created && _enabled && !_retired && _node->IsActive();
  if (std::exchange(_live, live) == live) return;
  if (live) {
    Global<SceneGraph>().AddHooks(*this);
    Guarded([this] { OnActivated(); });
  } else {
    Global<SceneGraph>().RemoveHooks(*this);
    Guarded([this] { OnDeactivated(); });
    // OnDeactivated may have turned the component live again; what it subscribed to then must
    // stay.
    if (!_live) _whileActive.Clear();
  }
}

void Component::Retire() {
  _retired = true;
  RefreshLive();
  if (std::exchange(_created, false)) Guarded([this] { OnDestroyed(); });
  _whileActive.Clear();
}
