#pragma once

#include <string>

#include "core/transactions/transaction_types.h"
#include "level/level_end_reason.h"
#include "online/game_facts.h"
#include "online/tavik/analytics_records.h"

namespace Orvalis {
class TrackingStatusData;
}

// The reason's name, as analytics receives it.
std::string ToString(ELevelEndReason reason);

// Builds the parameter sets that events share. A key's suffix names its family: "_s" for the player's
// status, "_l" for the level, "_p" for a purchase.
class TrackerEventsParams {
 public:
  explicit TrackerEventsParams(const Orvalis::TrackingStatusData& status) : _status(status) {}

  EventParams GetStatusParams() const;
  // These two start with the status.
  EventParams GetLevelParams(int level, const game_facts::Attempt& attempt) const;
  EventParams GetPurchaseParams(const game_facts::Package& package, TransactionLocation location) const;

  // The records point at `parameters`.
  static Halvex::Tavik::Internal::Analytics::GameStartedParameters GetGameStartedParams(
      int level, const game_facts::Attempt& attempt, const EventParams& parameters);
  static Halvex::Tavik::Internal::Analytics::GameFinishedParameters GetGameFinishParams(
      int level, const game_facts::Attempt& attempt, ELevelEndReason reason, const EventParams& parameters);

 private:
  void AddLevelEndParams(EventParams& parameters, int level, const game_facts::Attempt& attempt) const;

  const Orvalis::TrackingStatusData& _status;
};
