/*
 * Steers a node with an agent of Detour's crowd. Each late frame it joins or rejoins the mesh in
 * use if need be, hands the crowd the current settings, ends a walk that is near enough to its
 * goal, and copies the agent's position and heading to the node. NavMesh::Update moves the crowd,
 * so this code reads results rather than computing steps. _mesh and _index name the agent
 * together, and _destination outlives a rejoin so that a walk can go on.
 */
#include "engine/navigation/nav_agent.h"

#include <recastnavigation/DetourCrowd.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/frame.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/node.h"

namespace {

constexpr float kJoinReach = 0.5f;
constexpr float kRescueReach = 10;  // For an agent that was built over.
constexpr float kDestinationReach = 5;
constexpr float kNearestApproach = 0.03f;  // The crowd slows down towards a goal and never quite gets there.
constexpr float kSlowestTurningSpeed = 0.05f;

}  // namespace

// Null also when the crowd was full, as addAgent then gives an index of -1.
const dtCrowdAgent* NavAgent::Walker() const {
  return _mesh && _index >= 0 ? _mesh->Crowd().getAgent(_index) : nullptr;
}

dtCrowdAgentParams NavAgent::Parameters() const {
  return {.radius = radius,
          .height = 4 * radius,
          .maxAcceleration = acceleration,
          .maxSpeed = updatePosition ? speed : 0,
          .collisionQueryRange = 4 * radius,
          .pathOptimizationRange = 30 * radius,
          .separationWeight = 0.5f,
          .updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO};
}

// With no mesh in reach _index stays -1, and OnLateFrame tries again the next time.
void NavAgent::Join() {
  Leave();
  _nodePosition = GetNode().Position();
  const std::optional<Vec3> point = NavMesh::NearestPoint(_nodePosition, kJoinReach);
  if (!point) return;
  const dtCrowdAgentParams parameters = Parameters();
  _mesh = NavMesh::Current();
  _index = _mesh->Crowd().addAgent(glm::value_ptr(*point), &parameters);
  // A new agent has no target, so the walk is requested again and its goal snapped to the mesh
  // anew.
  if (_destination && !SetDestination(*_destination)) _destination.reset();
}

void NavAgent::Leave() {
  // The slot belongs to the crowd of the old mesh, so this has to come before Join changes _mesh.
  if (Walker()) _mesh->Crowd().removeAgent(_index);
  _index = -1;
}

void NavAgent::OnDeactivated() {
  Leave();
  _destination.reset();
}

bool NavAgent::SetDestination(Vec3 destination) {
  if (!Walker()) return false;
  dtCrowd& crowd = _mesh->Crowd();
  dtPolyRef polygon = 0;
  Vec3 point;
  // The narrow search is far cheaper, and is enough for a point that is on the mesh.
  for (const Vec3& reach : {Vec3(kJoinReach), Vec3(kDestinationReach)}) {
    if (polygon) break;
    crowd.getNavMeshQuery()->findNearestPoly(glm::value_ptr(destination), glm::value_ptr(reach),
                                             crowd.getFilter(0), &polygon, glm::value_ptr(point));
  }
  // The crowd refuses polygon 0, which is what remains when both searches fail, so the former goal
  // stands.
  if (!crowd.requestMoveTarget(_index, polygon, glm::value_ptr(point))) return false;
  _destination = point;
  return true;
}

void NavAgent::Stop() {
  _destination.reset();
  if (Walker()) _mesh->Crowd().resetMoveTarget(_index);
}

bool NavAgent::IsPathPending() const {
  const dtCrowdAgent* walker = Walker();
  return walker && (walker->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                    walker->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    walker->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavAgent::RemainingDistance() const {
  if (IsPathPending()) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* walker = Walker();
  // No agent, no target and a failed request all count as 0 too.
  if (!walker || walker->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  // Only the next few corners are known; the rest counts as straight.
  float distance = 0;
  Vec3 at = glm::make_vec3(walker->npos);
  // One step more than there are corners, for the stretch to the target. From 0, with corners at 2
  // and 5 and the target at 9 on a line, it adds 2, 3 and 4.
  for (int i = 0; i <= walker->ncorners; ++i) {
    const Vec3 next =
        glm::make_vec3(i < walker->ncorners ? &walker->cornerVerts[3 * i] : walker->corridor.getTarget());
    distance += glm::distance(at, next);
    at = next;
  }
  return distance;
}

Vec3 NavAgent::Velocity() const { return Walker() ? glm::make_vec3(Walker()->vel) : Vec3(0); }

void NavAgent::OnLateFrame() {
  Node& node = GetNode();
  const bool builtOver = Walker() && Walker()->state == DT_CROWDAGENT_STATE_INVALID;
  if (builtOver && updatePosition) {
    // Join reaches only 0.5, so the node is first brought to ground up to 10 away.
    node.SetPosition(NavMesh::NearestPoint(node.Position(), kRescueReach).value_or(node.Position()));
  }
  const bool carried = updatePosition && node.Position() != _nodePosition;
  if (!Walker() || builtOver || carried || _mesh != NavMesh::Current()) Join();
  if (!Walker()) return;

  const dtCrowdAgentParams parameters = Parameters();
  _mesh->Crowd().updateAgentParameters(_index, &parameters);
  // A pending path is infinitely long, so a walk can't end before its path is known.
  if (_destination && RemainingDistance() <= std::max(stoppingDistance, kNearestApproach)) Stop();
  Follow(*Walker());
}

void NavAgent::Follow(const dtCrowdAgent& walker) {
  Node& node = GetNode();
  if (const Vec3 position = glm::make_vec3(walker.npos); updatePosition && position != _nodePosition) {
    // Reads the position back from the node, so that rounding in its transforms doesn't pass for a
    // move by hand in OnLateFrame.
    _nodePosition = node.SetPosition(position).Position();
  }
  const Vec3 heading(walker.vel[0], 0, walker.vel[2]);
  if (!updateRotation || glm::length(heading) < kSlowestTurningSpeed) return;
  const Quat facing = math::LookRotation(heading);
  const float angle = math::Angle(node.Rotation(), facing);
  // The share of the angle to turn this frame: at 480 degrees a second, 1/60 s allows 8 degrees,
  // or 0.1 of 80. An angle of 0 would divide by zero.
  if (angle > 0) node.SetRotation(math::Lerp(node.Rotation(), facing, turnSpeed * frame::Delta() / angle));
}
