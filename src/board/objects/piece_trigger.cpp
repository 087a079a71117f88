/*
 * Passes a collider's enter and exit events on as callbacks, but only for solid colliders whose
 * body belongs to a Piece.
 */
#include "board/objects/piece_trigger.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "pieces/live/piece.h"

namespace {

void Report(const Collider& other, const PieceTrigger::Callback& callback) {
  if (other.IsTrigger() || !other.Body()) return;
  if (const auto piece = other.Body()->GetNode().Get<Piece>()) CallIfSet(callback, *piece);
}

}  // namespace

PieceTrigger& PieceTrigger::AddTo(Collider& collider) {
  collider.SetTrigger(true);
  // The handlers look the callbacks up at each event, so Init may come after AddTo. They hold a
  // reference to the trigger, so their subscriptions must not outlive it.
  auto& trigger = collider.GetNode().Add<PieceTrigger>();
  trigger.Own(collider.TriggerEntered.Subscribe(
      [&trigger](Collider& other) { Report(other, trigger._onTriggerEnter); }));
  trigger.Own(collider.TriggerExited.Subscribe(
      [&trigger](Collider& other) { Report(other, trigger._onTriggerExit); }));
  return trigger;
}

void PieceTrigger::Init(Callback onTriggerEnter, Callback onTriggerExit) {
  _onTriggerEnter = std::move(onTriggerEnter);
  _onTriggerExit = std::move(onTriggerExit);
}
