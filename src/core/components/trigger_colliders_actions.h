/*
 * Subscribes at creation to the colliders then on the node and fires their enter, stay and exit
 * events again through three of its own, so colliders added later are not relayed.
 */
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/node.h"

// Relays what the trigger colliders on its node report, with itself as the sender.
class TriggerCollidersActions : public Component {
 public:
  using TriggerEvent = Event<TriggerCollidersActions&, Collider&>;

  TriggerEvent TriggerEnter;
  TriggerEvent TriggerStay;
  TriggerEvent TriggerExit;

  void OnCreated() override {
    for (const Ref<Collider>& collider : GetNode().GetAll<Collider>()) {
      Relay(collider->TriggerEntered, TriggerEnter);
      Relay(collider->TriggerStayed, TriggerStay);
      Relay(collider->TriggerExited, TriggerExit);
    }
  }

 private:
  void Relay(Event<Collider&>& from, TriggerEvent& to) {
    // Capturing `to` by reference works because it is one of this object's own members.
    Own(from.Subscribe([this, &to](Collider& other) { to.Fire(*this, other); }));
  }
};
