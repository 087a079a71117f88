#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace physics::detail {
class Simulation;
}

// A world of its own for the bodies, colliders and joints below its node, to try things out in.
// They never meet those of the main world or show in its queries, and they move only in Simulate.
// Reparenting a node moves it between worlds.
class PhysicsWorld : public Component {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void Simulate(float seconds);

  physics::detail::Simulation& GetSimulation() const { return *_simulation; }

 private:
  std::unique_ptr<physics::detail::Simulation> _simulation;
};
