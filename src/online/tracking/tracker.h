/*
 * Defines the interface through which level starts and ends, custom events and item transactions
 * reach a receiver, along with short names for the typed records they carry.
 */
#pragma once

#include <string>

#include "core/transactions/event_params.h"
#include "core/transactions/item_transaction.h"
#include "online/tavik/analytics_records.h"

namespace Orvalis {

using Halvex::Tavik::Internal::Analytics::GameFinishedParameters;
using Halvex::Tavik::Internal::Analytics::GameStartedParameters;
using Halvex::Tavik::Internal::Analytics::ItemTransactionParameters;

// One receiver of the game's analytics. At a level's end it may add to the caller's parameters.
class ITracker {
 public:
  // Virtual, so that a receiver can be deleted through an ITracker pointer.
  virtual ~ITracker() = default;

  virtual void LevelStart(const std::string& levelId, int levelNumber, const GameStartedParameters& started,
                          const EventParams& parameters) = 0;
  // The parameters are a mutable reference, so a key added here stays in the caller's set after
  // the return. LevelStart takes them as const and cannot add any.
  virtual void LevelComplete(const std::string& levelId, int levelNumber,
                             const GameFinishedParameters& finished, EventParams& parameters, int score) = 0;
  virtual void LevelFail(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                         EventParams& parameters, int score) = 0;
  virtual void CustomEvent(const std::string& eventName, const EventParams& eventData) = 0;
  virtual void OnItemTransaction(const ItemTransactionParameters& parameters) = 0;
  virtual void CustomEventWithContext(const std::string& eventName, const EventParams& contextData) = 0;
};

}  // namespace Orvalis
