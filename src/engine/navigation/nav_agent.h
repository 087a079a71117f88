#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class NavMesh;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

// Walks its node over the navigation mesh, giving way to other agents. It may be enabled anywhere: it
// waits until there is mesh near it. Moving the node by hand moves the agent.
class NavAgent : public Component {
 public:
  bool IsOnNavMesh() const { return Walker() != nullptr; }

  // Heads for the mesh's nearest point or, if there is no way, as near as it can get. False, and
  // nothing changes, while it is off the mesh or when the point is far from it.
  bool SetDestination(Vec3 destination);
  void Stop();
  bool IsPathPending() const;
  // Along the path: infinite while that is pending, and 0 once it has arrived or stopped.
  float RemainingDistance() const;
  Vec3 Velocity() const;

  void OnActivated() override { Join(); }
  void OnDeactivated() override;
  void OnLateFrame() override;

  float speed = 1;
  float acceleration = 8;
  float turnSpeed = 480;  // Degrees a second.
  float radius = 0.1f;
  float stoppingDistance = 0.1f;
  // While off, the node is somebody else's to move and the agent stands still.
  bool updatePosition = true;
  bool updateRotation = true;

 private:
  const dtCrowdAgent* Walker() const;
  dtCrowdAgentParams Parameters() const;
  void Join();
  void Leave();
  void Follow(const dtCrowdAgent& walker);

  Ref<NavMesh> _mesh;
  int _index = -1;  // In the mesh's crowd.
  std::optional<Vec3> _destination;
  Vec3 _nodePosition{0};  // Where we last left the node.
};
