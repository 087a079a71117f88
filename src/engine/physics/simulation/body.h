#pragma once

#include <optional>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/simulation/bullet.h"

namespace physics::detail {

class Pair;
class Simulation;
struct Fixture;
struct Link;

// A live RigidBody as its simulation sees it. Bullet's body sits at the centre of mass.
struct Body {
  Body(Simulation& simulation, RigidBody& owner);
  ~Body();

  btTransform NodePose() const;
  bool IsJoinedTo(const Body& other) const;
  // Appends the dynamic bodies that touch this one or are joined to it.
  void AppendNeighbours(std::vector<Body*>& neighbours) const;

  // Takes the node's pose if somebody else moved it. True if so.
  bool PullPose();
  // Takes the owner's kinematic flag, freezes and mass.
  void PullSettings();
  // Works out the centre of mass and the inertia from the solid fixtures.
  void UpdateMass();
  // Starts its rest anew; a sleeper wakes with its whole pile.
  void Wake();
  void Sleep();

  // One step: begin; for each substep accelerate, (solve,) advance; then end and write the node.
  void BeginStep(float seconds);
  // How many substeps keep it from passing through something.
  int SubstepsNeeded(float seconds) const;
  void PlanSubsteps(float seconds, int substeps);
  void Accelerate();
  void Advance(float seconds);
  void EndStep(float seconds);
  void WriteNode();
  // Draws the node between its last two poses.
  void Blend(float blend);

  Simulation& simulation;
  RigidBody& owner;
  btRigidBody rigid;
  std::vector<Fixture*> fixtures;
  std::vector<Link*> links;

  // The node's world pose as last read, and as it was a step earlier.
  Vec3 nodePosition{0};
  Quat nodeRotation{1, 0, 0, 0};
  Vec3 previousPosition{0};
  Quat previousRotation{1, 0, 0, 0};
  btVector3 localCenter{0, 0, 0};

  // Asked for since the last step.
  btVector3 acceleration{0, 0, 0};
  btVector3 angularAcceleration{0, 0, 0};
  std::optional<Vec3> targetPosition;
  std::optional<Quat> targetRotation;

  float restSeconds = 0;
  bool isKinematic = false;
  bool awake = true;  // For a kinematic body: moving.
  bool placed = false;
  bool stale = false;
  bool restless = false;

 private:
  void SetNodePose(const btTransform& pose);
  void StopAtNode();
  void UpdateRest(float seconds);
  bool IsRolling() const;

  // What each substep does to the velocities.
  btVector3 _velocityGain{0, 0, 0};
  btVector3 _spinGain{0, 0, 0};
  float _velocityKept = 1;
  float _spinKept = 1;

  btTransform _restPose = btTransform::getIdentity();
  float _thickness = 1;
  bool _isBlended = false;
};

}  // namespace physics::detail
