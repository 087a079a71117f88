#pragma once

#include "online/platform_slot.h"
#include "online/tracking/tracker.h"

// The platform's own analytics service. By default it is not enabled.
class EngineAnalytics : public PlatformSlot<EngineAnalytics> {
 public:
  virtual ~EngineAnalytics() = default;
  // False if the service is not enabled.
  virtual bool Send(const std::string& /*eventName*/, const EventParams& /*parameters*/) { return false; }
};

namespace Orvalis {

// Sends to the platform's analytics, which takes only a few parameters an event.
class EngineAnalyticsTracker : public ITracker {
 public:
  // A set of more than `limit` entries loses its unimportant keys, then whatever is still too many.
  static EventParams ClearParams(const EventParams& parameters, size_t limit);

  void LevelStart(const std::string& levelId, int levelNumber, const GameStartedParameters& started,
                  const EventParams& parameters) override;
  void LevelComplete(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                     EventParams& parameters, int score) override;
  void LevelFail(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                 EventParams& parameters, int score) override;
  void CustomEvent(const std::string& eventName, const EventParams& eventData) override;
  void OnItemTransaction(const ItemTransactionParameters& parameters) override;
  void CustomEventWithContext(const std::string& eventName, const EventParams& contextData) override;
};

// Sends to the maker's SDK.
class HalvexTavikAnalyticsTracker : public ITracker {
 public:
  void LevelStart(const std::string& levelId, int levelNumber, const GameStartedParameters& started,
                  const EventParams& parameters) override;
  void LevelComplete(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                     EventParams& parameters, int score) override;
  void LevelFail(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                 EventParams& parameters, int score) override;
  void CustomEvent(const std::string& eventName, const EventParams& eventData) override;
  void OnItemTransaction(const ItemTransactionParameters& parameters) override;
  void CustomEventWithContext(const std::string& eventName, const EventParams& contextData) override;
};

}  // namespace Orvalis
