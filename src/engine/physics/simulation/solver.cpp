/*
 * Lets friction start from a remembered impulse: once Bullet has built the rows for a solve, each
 * friction row with such an impulse gets it applied before the iterations begin.
 */
#include "engine/physics/simulation/solver.h"

namespace physics::detail {

void Solver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
  for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i) {
    btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[i];
    const btSolverConstraint& contact = m_tmpSolverContactConstraintPool[row.m_frictionIndex];
    const auto* point = static_cast<const btManifoldPoint*>(contact.m_originalContactPoint);
    const auto* grip = static_cast<const btVector3*>(point->m_userPersistentData);
    if (!grip) continue;

    // Friction may not exceed its share of the starting push: with friction 0.5 and a push of 4, a
    // remembered 3 is cut to 2.
    const float limit = row.m_friction * contact.m_appliedImpulse;
    const float impulse = std::clamp(grip->dot(point->m_lateralFrictionDir1), -limit, limit);
    row.m_appliedImpulse = impulse;
    btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    // The iterations only apply changes to a row's impulse, so both bodies' velocities must
    // already contain the start.
    a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, impulse);
    b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, impulse);
  }
}

}  // namespace physics::detail
