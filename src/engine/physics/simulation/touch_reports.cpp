/*
 * Collects contact and trigger events while pairs finish a step and fires them later from Send.
 * Only events that somebody listens to are queued. Send takes the whole queue, checks that both
 * sides are still in play, tells the first side, turns the touch around and tells the second. On
 * each side the collider hears an event before its body.
 */
#include "engine/physics/simulation/touch_reports.h"

#include "engine/physics/simulation/fixture.h"
#include "engine/scene/node.h"

namespace physics::detail {
namespace {

template <class Member>
bool IsHeard(const Pair& pair, Member event) {
  return std::ranges::any_of(std::array{&pair.A(), &pair.B()}, [&](const Fixture* fixture) {
    return (fixture->collider.*event).HasSubscribers() ||
           (fixture->body && (fixture->body->owner.*event).HasSubscribers());
  });
}

// Normals and velocity are relative to the receiver, so the other side needs them negated.
void TurnAround(Touch& touch) {
  touch.relativeVelocity = -touch.relativeVelocity;
  for (ContactPoint& point : touch.points) point.normal = -point.normal;
}

}  // namespace

TouchReports::Side::Side(const Fixture& fixture)
    : collider(fixture.collider),
      body(fixture.body ? &fixture.body->owner : nullptr),
      fixtureId(fixture.id) {}

bool TouchReports::Side::IsCurrent() const {
  // Fixture ids come from a rising counter, so a collider that left and returned has a new id and
  // no longer matches.
  return collider && collider->GetFixture() && collider->GetFixture()->id == fixtureId;
}

// The old state is ended before the new one begins. From Touching to Triggering a pair gives
// ContactEnded, then TriggerEntered; from Touching to Touching just ContactStayed; from Apart to
// Apart nothing.
void TouchReports::Add(const Pair& pair, Pair::State before) {
  using enum Pair::State;
  const Pair::State now = pair.GetState();
  const bool stays = now == before;
  // An ended contact carries an empty touch, as there are no points left to describe.
  if (before == Touching && !stays) AddContact(pair, &TouchEvents::ContactEnded, {});
  if (before == Triggering && !stays) AddTrigger(pair, &TouchEvents::TriggerExited);
  if (now == Touching) {
    AddContact(pair, stays ? &TouchEvents::ContactStayed : &TouchEvents::ContactBegan, pair.GetTouch());
  }
  if (now == Triggering) AddTrigger(pair, stays ? &TouchEvents::TriggerStayed : &TouchEvents::TriggerEntered);
}

void TouchReports::AddResting(const Pair& pair) {
  // Resting contacts stay silent; only triggers repeat.
  if (pair.GetState() == Pair::State::Triggering) AddTrigger(pair, &TouchEvents::TriggerStayed);
}

void TouchReports::AddContact(const Pair& pair, ContactEvent event, const Touch& touch) {
  // Checked before the report is built, which spares copying the touch when nobody listens.
  if (!IsHeard(pair, event)) return;
  _reports.push_back({.a = Side(pair.A()), .b = Side(pair.B()), .contactEvent = event, .touch = touch});
}

void TouchReports::AddTrigger(const Pair& pair, TriggerEvent event) {
  if (!IsHeard(pair, event)) return;
  _reports.push_back({.a = Side(pair.A()), .b = Side(pair.B()), .triggerEvent = event});
}

void TouchReports::Send() {
  // The queue is swapped out first, so reports added by a handler go into a fresh list and cannot
  // upset this loop.
  for (Report& report : std::exchange(_reports, {})) {
    if (!report.a.IsCurrent() || !report.b.IsCurrent()) continue;
    Tell(report, report.a, report.b);
    TurnAround(report.touch);
    // The second still hears of the touch if the first answered it by leaving play.
    if (report.a.collider && report.b.IsCurrent()) Tell(report, report.b, report.a);
  }
}

void TouchReports::Tell(const Report& report, const Side& receiver, const Side& other) {
  const Contact contact{.collider = receiver.collider,
                        .otherCollider = other.collider,
                        .otherBody = other.body,
                        .otherNode = other.body ? other.body->GetNode() : other.collider->GetNode(),
                        .relativeVelocity = report.touch.relativeVelocity,
                        .points = std::span(report.touch.points).first(report.touch.pointCount)};
  const auto fire = [&](const TouchEvents* listener) {
    // Tested anew for each listener, because the collider's handler may have destroyed the other
    // collider before the body is told.
    if (!listener || !other.collider) return;
    if (report.contactEvent) (listener->*report.contactEvent).Fire(contact);
    if (report.triggerEvent) (listener->*report.triggerEvent).Fire(*other.collider);
  };
  fire(receiver.collider.Get());
  fire(receiver.body.Get());
}

}  // namespace physics::detail
