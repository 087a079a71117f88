/*
 * Fans each analytics call out to the list of trackers and updates the saved session and level
 * data around it. Init has to run first: until then the tracker list is empty and the data pointer
 * is null. Focus changes drive the sessions, so a long enough absence ends in a new SessionStart
 * event.
 */
#include "online/tracking/tracking_system.h"

#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "engine/data/json.h"
#include "online/tracking/trackers.h"
#include "online/tracking/tracking_data.h"

namespace Orvalis {

void TrackingSystem::Init() {
  InitTrackers();
  _trackingData = std::make_shared<TrackingData>();
  // The persistence system is handed the same shared object, so changes made here are made to the
  // record it loaded.
  ServiceLocator::GetService<PersistenceDataSystem>()->AddAndLoadData(_trackingData);
}

void TrackingSystem::InitTrackers() {
  // The engine tracker goes first, so at a level's end it reads the parameters before the SDK
  // tracker adds its own two keys to the shared set.
  if (_enableEngineAnalytics) _trackers.push_back(std::make_unique<EngineAnalyticsTracker>());
  _trackers.push_back(std::make_unique<HalvexTavikAnalyticsTracker>());
}

void TrackingSystem::SessionStart() {
  _trackingData->GetSessionData().StartNewSession();
  CustomEvent("SessionStart", {});
}

void TrackingSystem::_OnAppFocus(bool hasFocus) {
  // Sent before the session is looked at, so a return after a long absence reports AppFocus first
  // and SessionStart second.
  CustomEvent("AppFocus", {{"hasFocus", hasFocus}});
  SessionData& session = _trackingData->GetSessionData();
  if (!hasFocus) {
    session.SetLastActivityTime();
  } else if (session.GetInactiveTime() >= _maxSessionInactiveTime) {
    SessionStart();
  }
}

void TrackingSystem::_OnAppQuit() { CustomEvent("AppQuit", {}); }

void TrackingSystem::LevelStart(const std::string& levelId, int levelNumber,
                                const GameStartedParameters& started, const EventParams& parameters) {
  // The attempt is counted before the trackers run, whereas the finish methods call the trackers
  // first and take the times afterwards.
  _trackingData->StartLevel(levelId, levelNumber);
  for (const auto& tracker : _trackers) tracker->LevelStart(levelId, levelNumber, started, parameters);
}

void TrackingSystem::LevelComplete(const std::string& levelId, int levelNumber,
                                   const GameFinishedParameters& finished, EventParams& parameters,
                                   int score) {
  for (const auto& tracker : _trackers)
    tracker->LevelComplete(levelId, levelNumber, finished, parameters, score);
  _trackingData->FinishLevel();
}

void TrackingSystem::LevelFail(const std::string& levelId, int levelNumber,
                               const GameFinishedParameters& finished, EventParams& parameters, int score) {
  for (const auto& tracker : _trackers) tracker->LevelFail(levelId, levelNumber, finished, parameters, score);
  _trackingData->FinishLevel();
}

void TrackingSystem::CustomEvent(const std::string& eventName, const EventParams& eventData) {
  for (const auto& tracker : _trackers) tracker->CustomEvent(eventName, eventData);
}

void TrackingSystem::OnItemTransaction(const ItemTransactionParameters& parameters) {
  for (const auto& tracker : _trackers) tracker->OnItemTransaction(parameters);
}

void TrackingSystem::CustomEventWithContext(const std::string& eventName, const EventParams& contextData) {
  for (const auto& tracker : _trackers) tracker->CustomEventWithContext(eventName, contextData);
}

// Null values are left out, and each entry written, the last one too, is followed by a comma and a
// space. An empty set gives "Params{}".
std::string TrackingSystem::GetParametersAsText(const EventParams& parameters) {
  const Json values = parameters.ToJson();
  std::string text = "Params{";
  for (const auto& [key, value] : values.Members()) {
    if (!value.IsNull()) text += key + ": " + value.ToText() + ", ";
  }
  return text + "}";
}

}  // namespace Orvalis
