/*
 * Advances a simulation by one step: it takes in the scene's changes, runs the substeps, writes
 * poses back to the nodes, settles each pair's state for the reports and puts still piles to
 * sleep. A substep refits boxes, finds contacts, solves velocities and then moves the bodies. The
 * _solved lists are refilled in each substep and hold plain pointers, which stay valid because
 * pairs are dropped only after the last substep.
 */
#include "engine/base/frame.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/simulation.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

// With fewer substeps a tall pile sinks into itself and squeezes balls through its walls.
constexpr int kSubsteps = 4;
constexpr int kMaxSubsteps = 16;
constexpr int kFewestIterations = 4;
constexpr float kRestSecondsToSleep = 0.4f;

bool IsAwake(const std::unique_ptr<Body>& body) { return body->awake; }

int DepthOf(const Node& node) { return node.Parent() ? 1 + DepthOf(*node.Parent()) : 0; }

}  // namespace

void Simulation::Step(float seconds) {
  // Sync comes first, so that changes in the scene are taken in even when the step itself is
  // skipped.
  Sync();
  if (!_isAtRest && seconds > 0) return Simulate(seconds);
  // In a skipped step, pairs in a trigger still report that they stay.
  for (const auto& pair : _pairs) _reports.AddResting(*pair);
}

void Simulation::Simulate(float seconds) {
  const int substeps = BeginStep(seconds);
  for (int i = 0; i < substeps; ++i) Substep(seconds / substeps);
  for (const auto& body : _bodies | std::views::filter(IsAwake)) {
    body->EndStep(seconds);
    // FinishPairs compares the boxes in the tree, so they must fit the final poses first.
    for (Fixture* fixture : body->fixtures) Refit(*fixture, {0, 0, 0});
  }
  WriteNodes();
  FinishPairs();
  PutRestingPilesToSleep();
  for (const auto& fixture : _fixtures) fixture->disturbed = false;
  _isAtRest = std::ranges::none_of(_bodies, IsAwake);
  // A moving kinematic body keeps the world stepping but does not by itself mark the frame as
  // lively.
  if (std::ranges::any_of(_bodies, [](const auto& body) { return body->awake && !body->isKinematic; })) {
    frame::MarkLively();
  }
}

// Returns the number of substeps to take.
int Simulation::BeginStep(float seconds) {
  for (const auto& link : _links) {
    // Attaching may fail; the link is then tried again at the next step.
    if (!link->constraint) link->TryAttach();
    if (link->constraint) link->UpdateFrames();
  }
  int substeps = kSubsteps;
  int iterations = GetSettings().solverIterations;
  int index = 0;
  for (const auto& body : _bodies) {
    body->rigid.setWorldArrayIndex(index++);  // The solver may tell kinematic bodies apart by it.
    body->BeginStep(seconds);
    if (!body->awake) continue;
    // The count so far is the lower bound, so it can only grow: needs of 6, 3 and 20 give 6, 6 and
    // 16.
    substeps = std::clamp(body->SubstepsNeeded(seconds), substeps, kMaxSubsteps);
    iterations = std::max(iterations, body->owner.SolverIterations());
  }
  // A second loop, because the final count is known only once all bodies have been asked.
  for (const auto& body : _bodies) body->PlanSubsteps(seconds, substeps);
  // The iterations are shared out over the usual substeps, rounded up: 30 become 8 each, while 10
  // become 3 and are raised to 4. Extra substeps do not lower the share.
  _solverInfo.m_numIterations = std::max(kFewestIterations, (iterations + kSubsteps - 1) / kSubsteps);
  return substeps;
}

void Simulation::Substep(float seconds) {
  for (const auto& body : _bodies | std::views::filter(IsAwake)) {
    // The expected travel is included so that a pair exists before its fixtures meet.
    for (Fixture* fixture : body->fixtures) Refit(*fixture, body->rigid.getLinearVelocity() * seconds);
  }
  // This must precede the gathering of bodies, since one that a contact wakes has to be solved in
  // this same substep.
  FindContacts(seconds);
  _solvedBodies.clear();
  for (const auto& body : _bodies | std::views::filter(IsAwake)) {
    if (body->isKinematic) continue;
    body->Accelerate();
    _solvedBodies.push_back(&body->rigid);
  }
  Solve(seconds);
  for (const auto& body : _bodies | std::views::filter(IsAwake)) {
    body->Advance(seconds);
    for (Fixture* fixture : body->fixtures) fixture->Place();
  }
  for (Pair* pair : _solvedPairs) pair->AfterSolve();
}

void Simulation::FindContacts(float seconds) {
  for (const auto& pair : _pairs) {
    if (!pair->IsActive()) continue;
    pair->FindPoints(seconds);
    if (!pair->HasPoints()) continue;
    for (const Fixture* fixture : {&pair->A(), &pair->B()}) {
      if (fixture->IsDynamic() && !fixture->body->awake) fixture->body->Wake();
    }
  }
}

void Simulation::Solve(float seconds) {
  _solvedPairs.clear();
  _solvedManifolds.clear();
  for (const auto& pair : _pairs) {
    if (!pair->IsActive() || !pair->HasPoints()) continue;
    pair->BeforeSolve();
    _solvedPairs.push_back(pair.get());
    _solvedManifolds.push_back(&pair->Manifold());
  }
  _solvedConstraints.clear();
  for (const auto& link : _links) {
    if (link->IsAwake()) _solvedConstraints.push_back(link->constraint.get());
  }
  // With nothing to solve, _solvedPairs is empty as well, so no pair's AfterSolve runs.
  if (_solvedManifolds.empty() && _solvedConstraints.empty()) return;
  _solverInfo.m_timeStep = seconds;
  _solver.solveGroup(_solvedBodies.data(), _solvedBodies.size(), _solvedManifolds.data(),
                     _solvedManifolds.size(), _solvedConstraints.data(), _solvedConstraints.size(),
                     _solverInfo, nullptr, &_dispatcher);
}

// Parents go first, or a body below another would be carried off after it was placed.
void Simulation::WriteNodes() {
  std::vector<std::pair<int, size_t>> order;
  for (size_t index = 0; index < _bodies.size(); ++index) {
    if (_bodies[index]->awake) order.emplace_back(DepthOf(_bodies[index]->owner.GetNode()), index);
  }
  // Bodies of equal depth go by index, which keeps the order the same from run to run.
  std::ranges::sort(order);
  for (const auto& [depth, index] : order) _bodies[index]->WriteNode();
}

void Simulation::FinishPairs() {
  for (auto& pair : _pairs) {
    if (!pair->IsActive()) {
      _reports.AddResting(*pair);
      continue;
    }
    _reports.Add(*pair, pair->FinishStep());
    // Both leaves exist, because RemoveFromTree drops a fixture's pairs along with its leaf.
    const bool near = Intersect(pair->A().leaf->volume, pair->B().leaf->volume);
    // A pair stays while its boxes meet or its state is not Apart, so an end is reported before
    // the pair goes. The emptied slots are erased after the loop, which leaves the iteration
    // undisturbed.
    if (!near && pair->GetState() == Pair::State::Apart) pair.reset();
  }
  std::erase(_pairs, nullptr);
}

// A pile sleeps as one: restlessness spreads from each moving body to all that it touches.
void Simulation::PutRestingPilesToSleep() {
  std::vector<Body*> pending;
  for (const auto& body : _bodies) {
    body->restless = false;
    if (body->awake && (body->isKinematic || body->restSeconds < kRestSecondsToSleep)) {
      pending.push_back(body.get());
    }
  }
  while (!pending.empty()) {
    Body& body = *pending.back();
    pending.pop_back();
    // The flag also marks bodies already visited, so rings of touching bodies end and a body
    // queued twice spreads only once. If a moving body touches a still one that touches a third,
    // all three stay awake.
    if (!std::exchange(body.restless, true)) body.AppendNeighbours(pending);
  }
  for (const auto& body : _bodies) {
    if (body->awake && !body->restless) body->Sleep();
  }
}

}  // namespace physics::detail
