/*
 * Predicts paths by running copies of real bodies ahead in a separate physics world. Objects
 * subscribe when they start, which creates a twin for each, and unsubscribe when they are
 * destroyed. In every frame the simulator first resets the twins to the present, then steps the
 * world and records where the tracked twins get to. PreviewTrajectory hands the recorded points to
 * a line renderer.
 */
#include "board/trajectory/physics_simulator.h"

#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"

namespace PhysicsSimulator {
namespace {

// A shape that is none of the first three is taken to be a mesh collider, so a new collider type
// needs a branch of its own before that.
Collider& CopyShape(Ref<Collider> shape, Node& twin) {
  if (const auto sphere = shape.As<SphereCollider>()) return twin.Add<SphereCollider>(sphere->Radius());
  if (const auto box = shape.As<BoxCollider>()) return twin.Add<BoxCollider>(box->Size());
  if (const auto capsule = shape.As<CapsuleCollider>()) {
    return twin.Add<CapsuleCollider>(capsule->Radius(), capsule->Height(), capsule->GetDirection());
  }
  const auto mesh = shape.As<MeshCollider>();
  return twin.Add<MeshCollider>(mesh->GetMesh(), mesh->IsConvex());
}

Collider& CopyCollider(Collider& collider, Node& twin) {
  Collider& copy = CopyShape(collider, twin);
  copy.SetCenter(collider.Center());
  copy.SetTrigger(collider.IsTrigger());
  copy.SetMaterial(collider.GetMaterial());
  return copy;
}

// These values are copied once, at subscription, so later changes to the real body's mass or drag
// don't reach the twin. Velocities are left to Mirror.
RigidBody& CopyBody(const RigidBody& body, Node& twin) {
  auto& copy = twin.Add<RigidBody>();
  copy.SetMass(body.Mass());
  copy.SetDrag(body.Drag());
  copy.SetAngularDrag(body.AngularDrag());
  copy.SetUseGravity(body.UsesGravity());
  copy.SetKinematic(body.IsKinematic());
  copy.SetConstraints(body.Constraints());
  copy.SetCollisionDetection(body.GetCollisionDetection());
  return copy;
}

}  // namespace

void PhysicsSimulator::OnCreated() {
  _simulatePhysicsScene = GetNode().AddChild("SimulatePhysics").Add<PhysicsWorld>();
}

void PhysicsSimulator::SubscribePhysicsObject(PhysicsSimulatorObject& object) {
  AddCollider(object.GetNode());
}
void PhysicsSimulator::UnsubscribePhysicsObject(PhysicsSimulatorObject& object) {
  RemoveCollider(object.GetNode());
}

void PhysicsSimulator::SubscribeTrajectorySimulator(PhysicsSimulatorTrajectoryObject& object) {
  // The returned reference points into the vector, so it must be used before another pair is
  // added.
  AddCollider(object.GetNode()).trajectory = object;
}

void PhysicsSimulator::UnsubscribeTrajectorySimulator(PhysicsSimulatorTrajectoryObject& object) {
  RemoveCollider(object.GetNode());
}

PhysicsSimulator::PhysicsSimulatorHelper& PhysicsSimulator::AddCollider(Node& reference) {
  PhysicsSimulatorHelper pair{reference.Get<Collider>(), reference.Get<RigidBody>()};
  Node& twin = _simulatePhysicsScene->GetNode().AddChild(reference.Name());
  twin.SetLayer(Layers::SIMULATE_INT);
  twin.SetWorldScale(reference.WorldScale());
  // An object without a rigid body gets a twin without one, which Mirror then moves by its pose
  // alone.
  if (pair.referenceRigidBody) pair.simulatedRigidBody = CopyBody(*pair.referenceRigidBody, twin);
  pair.simulatedCollider = CopyCollider(*pair.referenceCollider, twin);
  return _simulatedObjects.emplace_back(pair);
}

// Also drops pairs whose real collider has already gone, whichever node is being removed, because
// Mirror dereferences that collider. The twin's node is destroyed along with its pair.
void PhysicsSimulator::RemoveCollider(const Node& reference) {
  std::erase_if(_simulatedObjects, [&reference](const PhysicsSimulatorHelper& pair) {
    if (pair.referenceCollider && &pair.referenceCollider->GetNode() != &reference) return false;
    if (pair.simulatedCollider) pair.simulatedCollider->GetNode().Destroy();
    return true;
  });
}

void PhysicsSimulator::PhysicsSimulatorHelper::Mirror() const {
  const Node& real = referenceCollider->GetNode();
  simulatedCollider->GetNode().SetPose(real.Position(), real.Rotation());
  if (!simulatedRigidBody) return;
  simulatedRigidBody->SetVelocity(referenceRigidBody->Velocity());
  simulatedRigidBody->SetAngularVelocity(referenceRigidBody->AngularVelocity());
  // Comes after the velocities are copied, so that the object's action can replace them with a
  // launch of its own. A tracked object without a rigid body doesn't get this far.
  if (trajectory) trajectory->SimulateTrajectory(*simulatedRigidBody);
}

void PhysicsSimulator::OnFrame() {
  for (const PhysicsSimulatorHelper& pair : _simulatedObjects) {
    if (pair.trajectory) pair.trajectory->Clear();
    pair.Mirror();
  }
  // The check on fixedStep prevents an endless loop. The last step may pass simulationTime: a time
  // of 1 with steps of 0.4 runs three steps and ends at 1.2.
  for (float time = 0; fixedStep > 0 && time < simulationTime; time += fixedStep) {
    _simulatePhysicsScene->Simulate(fixedStep);
    // Positions are read after the step, so the first point lies one step ahead of the present.
    for (const PhysicsSimulatorHelper& pair : _simulatedObjects) {
      if (pair.trajectory)
        pair.trajectory->UpdateSimulatedPhysics(pair.simulatedCollider->GetNode().Position());
    }
  }
}

void PhysicsSimulatorObject::OnStarted() {
  _physicsSimulator = scenes::Find<PhysicsSimulator>();
  if (_physicsSimulator) _physicsSimulator->SubscribePhysicsObject(*this);
}

void PhysicsSimulatorObject::OnDestroyed() {
  // The simulator may be destroyed before this object, hence the test.
  if (_physicsSimulator) _physicsSimulator->UnsubscribePhysicsObject(*this);
}

// Overrides the copied settings, so a body that is held still as kinematic is predicted as if
// released. The action runs last and may change both settings again.
void PhysicsSimulatorTrajectoryObject::SimulateTrajectory(RigidBody& twin) const {
  twin.SetUseGravity(true);
  twin.SetKinematic(false);
  CallIfSet(simulateTrajectoryAction, twin);
}

void PhysicsSimulatorTrajectoryObject::OnStarted() {
  _physicsSimulator = scenes::Find<PhysicsSimulator>();
  if (_physicsSimulator) _physicsSimulator->SubscribeTrajectorySimulator(*this);
}

void PhysicsSimulatorTrajectoryObject::OnDestroyed() {
  if (_physicsSimulator) _physicsSimulator->UnsubscribeTrajectorySimulator(*this);
}

PreviewTrajectory::PreviewTrajectory(LineRenderer& lineRenderer) : _lineRenderer(lineRenderer) {}

// Needs a trajectory object on the same node. Its points were cleared and refilled by the
// simulator's OnFrame.
void PreviewTrajectory::OnLateFrame() {
  _lineRenderer->points = GetNode().Get<PhysicsSimulatorTrajectoryObject>()->SimulatedPositions();
}

}  // namespace PhysicsSimulator
