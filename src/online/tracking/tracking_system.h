#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "online/tracking/tracker.h"

namespace Orvalis {

class TrackingData;

// Hands every analytics call to each tracker in turn, and keeps the saved counters and the sessions.
// It knows nothing of the game's events: GameTrackingSystem names those.
class TrackingSystem : public Component, public ITracker {
 public:
  // Set in the scene.
  bool _enableEngineAnalytics = false;
  int _maxSessionInactiveTime = 300;

  // Builds the trackers and loads the saved record.
  void Init();
  TrackingData& GetTrackingData() { return *_trackingData; }

  void SessionStart();
  void _OnAppFocus(bool hasFocus);
  void _OnAppQuit();

  void LevelStart(const std::string& levelId, int levelNumber, const GameStartedParameters& started,
                  const EventParams& parameters) override;
  void LevelComplete(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                     EventParams& parameters, int score) override;
  void LevelFail(const std::string& levelId, int levelNumber, const GameFinishedParameters& finished,
                 EventParams& parameters, int score) override;
  void CustomEvent(const std::string& eventName, const EventParams& eventData) override;
  void OnItemTransaction(const ItemTransactionParameters& parameters) override;
  void CustomEventWithContext(const std::string& eventName, const EventParams& contextData) override;

  // Hooks for an attribution service and an app-analytics service. This edition has neither.
  void TrackUAEvent(const std::string& /*eventName*/, const EventParams& /*parameters*/ = {}) {}
  void TrackFirebaseEvent(const std::string& /*eventName*/, const EventParams& /*parameters*/ = {}) {}

  static std::string GetParametersAsText(const EventParams& parameters);

 private:
  void InitTrackers();

  std::shared_ptr<TrackingData> _trackingData;
  std::vector<std::unique_ptr<ITracker>> _trackers;
};

}  // namespace Orvalis
