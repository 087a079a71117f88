#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace physics::detail {
class Simulation;
}

// A world of its own for the bodies, colliders and joints below its node, to try things out in.
// They never meet those of the main world or show in its queries, and they move only in Simulate.
// A node joins the world that is above it when it is activated.
class PhysicsWorld : public Component {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void Simulate(float seconds);

  const std::shared_ptr<physics::detail::Simulation>& GetSimulation() const { return _simulation; }

 private:
  std::shared_ptr<physics::detail::Simulation> _simulation;
};
