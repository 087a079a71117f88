/*
 * Steps a simulation of its own on request, and reports only after the step is done.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/simulation/simulation.h"

PhysicsWorld::PhysicsWorld() : _simulation(std::make_unique<physics::detail::Simulation>()) {}

// Defined here because unique_ptr needs the complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float seconds) {
  _simulation->Step(seconds);
  _simulation->Report();
}
