#pragma once

#include <vector>

#include "engine/physics/simulation/pair.h"

namespace physics::detail {

// The contact and trigger events of one step, held back until the step is over, so that a handler
// may change the scene as it likes.
class TouchReports {
 public:
  // For a pair whose step has finished, and that was in `before` until then.
  void Add(const Pair& pair, Pair::State before);
  // For a pair that the step did not look at.
  void AddResting(const Pair& pair);
  void Send();

 private:
  using ContactEvent = Event<const Contact&> TouchEvents::*;
  using TriggerEvent = Event<Collider&> TouchEvents::*;

  // One side of a report. It lapses when its collider leaves play, even if it comes back.
  struct Side {
    explicit Side(const Fixture& fixture);
    bool IsCurrent() const;

    Ref<Collider> collider;
    Ref<RigidBody> body;
    std::uint64_t fixtureId;
  };

  struct Report {
    Side a;
    Side b;
    ContactEvent contactEvent = nullptr;
    TriggerEvent triggerEvent = nullptr;
    Touch touch;
  };

  void AddContact(const Pair& pair, ContactEvent event, const Touch& touch);
  void AddTrigger(const Pair& pair, TriggerEvent event);
  static void Tell(const Report& report, const Side& receiver, const Side& other);

  std::vector<Report> _reports;
};

}  // namespace physics::detail
