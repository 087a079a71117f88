#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Collider;
class LineRenderer;
class PhysicsWorld;
class RigidBody;

// Predicts where bodies will go. The components find each other by themselves in a scene that has them, and
// without a simulator the others do nothing.
namespace PhysicsSimulator {

class PhysicsSimulatorObject;
class PhysicsSimulatorTrajectoryObject;

// Keeps twins of chosen bodies in a world of their own, which it runs ahead from the present in every frame.
class PhysicsSimulator : public Component {
 public:
  // In seconds.
  float simulationTime = 2;
  float fixedStep = 0.1f;

  // The object's node must have a collider.
  void SubscribePhysicsObject(PhysicsSimulatorObject& object);
  void UnsubscribePhysicsObject(PhysicsSimulatorObject& object);
  void SubscribeTrajectorySimulator(PhysicsSimulatorTrajectoryObject& object);
  void UnsubscribeTrajectorySimulator(PhysicsSimulatorTrajectoryObject& object);

  void OnCreated() override;
  void OnFrame() override;

 private:
  // A real body and its twin. The rigid bodies and the trajectory may be null.
  struct PhysicsSimulatorHelper {
    Ref<Collider> referenceCollider;
    Ref<RigidBody> referenceRigidBody;
    Ref<Collider> simulatedCollider;
    Ref<RigidBody> simulatedRigidBody;
    Ref<PhysicsSimulatorTrajectoryObject> trajectory;

    void Mirror() const;
  };

  PhysicsSimulatorHelper& AddCollider(Node& reference);
  void RemoveCollider(const Node& reference);

  Ref<PhysicsWorld> _simulatePhysicsScene;
  std::vector<PhysicsSimulatorHelper> _simulatedObjects;
};

// An obstacle that predictions take into account.
class PhysicsSimulatorObject : public Component {
 public:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  Ref<PhysicsSimulator> _physicsSimulator;
};

// A body whose path is predicted.
class PhysicsSimulatorTrajectoryObject : public Component {
 public:
  // Gets the twin at the start of each prediction, to give it a launch for example.
  std::function<void(RigidBody&)> simulateTrajectoryAction;

  const std::vector<Vec3>& SimulatedPositions() const { return _simulatedPositions; }
  // Sets the twin loose.
  void SimulateTrajectory(RigidBody& twin) const;
  void Clear() { _simulatedPositions.clear(); }
  void UpdateSimulatedPhysics(Vec3 position) { _simulatedPositions.push_back(position); }

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  Ref<PhysicsSimulator> _physicsSimulator;
  std::vector<Vec3> _simulatedPositions;
};

// Draws the predicted path of the trajectory object on its node.
class PreviewTrajectory : public Component {
 public:
  explicit PreviewTrajectory(LineRenderer& lineRenderer);

  void OnLateFrame() override;

 private:
  Ref<LineRenderer> _lineRenderer;
};

}  // namespace PhysicsSimulator
