#pragma once

#include "engine/physics/simulation/bullet.h"

namespace physics::detail {

// Bullet's solver starts a contact's push from the last answer but its friction from nothing, so a
// pile that friction holds up creeps for ever. This one also starts from the friction impulse that a
// point's `m_userPersistentData`, if set, points at.
class Solver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
};

}  // namespace physics::detail
