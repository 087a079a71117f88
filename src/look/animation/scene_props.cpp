/*
 * Small scene behaviours driven by frames, timers and trigger events.
 */
#include "look/animation/scene_props.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"

void rotateObject::OnFrame() {
  GetNode().SetRotation(math::Euler(rotateX, rotateY, rotateZ) * GetNode().Rotation());
}

void SpawnConceptBalls::OnStarted() {
  Own(timers::After(1, [this] {
    Spawn();
    // Set up after the first spawn: with a `spawnTime` of 3 they come at 1, 4 and 7 seconds.
    Own(timers::Every(spawnTime, [this] { Spawn(); }));
  }));
}

void SpawnConceptBalls::Spawn() {
  Instantiate(rng::Pick(spawnObjects), GetNode().Position(), Quat(1, 0, 0, 0));
}

void woodBoxExplode::OnCreated() {
  Own(GetNode().Get<Collider>()->TriggerEntered.Subscribe([this](Collider& other) {
    // A second trigger may come before the node is gone, and would leave a second broken box.
    if (other.GetNode().Tag() != "Player" || GetNode().IsBeingDestroyed()) return;
    Instantiate(brokenBox, GetNode().Position(), Quat(1, 0, 0, 0));
    GetNode().Destroy();
  }));
}
