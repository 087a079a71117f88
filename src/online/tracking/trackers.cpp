/*
 * Delivers the same analytics calls to two services. On the engine path a set is cut down to a
 * small limit and then goes through SendToEngine, which warns if the service refuses it. On the
 * SDK path the records and sets are forwarded uncut to HalvexTavik. A finish record holds a
 * pointer to the parameter set passed beside it, so a change to that set shows in the record as
 * well.
 */
#include "online/tracking/trackers.h"

#include "engine/base/logging.h"
#include "online/tavik/halvex_tavik.h"
#include "publisher/boot/net_serve.h"

namespace Orvalis {
namespace {

// Level events get two more keys after trimming, so 8 kept entries become at most 10, the same
// ceiling as for custom events.
constexpr size_t kLevelEventLimit = 8;
constexpr size_t kCustomEventLimit = 10;

// Keys are matched by their exact text, so a key renamed in TrackerEventsParams must be renamed
// here too or it will no longer be dropped.
constexpr std::string_view kUnimportantKeys[] = {"TotalLivesRefill_s",
                                                 "ProgressionLevel_s",
                                                 "MaxCoins_s",
                                                 "CurrentLives_s",
                                                 "HardLevel_l",
                                                 "EgpsRVDone_l",
                                                 "EgpsDone_l",
                                                 "MovementsRatioWithEgp_l",
                                                 "TotalMovesWithEgp_l",
                                                 "MovementsRatio_l",
                                                 "MovesDone_l",
                                                 "CurrentLevelAttempts_l",
                                                 "CurrentLevel_l",
                                                 "LevelName_l",
                                                 "Reason",
                                                 "Score_l",
                                                 "Price_p"};

// Custom events name both providers explicitly; the level and item calls pass no such list.
constexpr HalvexTavik::AnalyticsProvider kProviders[] = {HalvexTavik::AnalyticsProvider::GameAnalytics,
                                                         HalvexTavik::AnalyticsProvider::HalvexAnalytics};

void SendToEngine(const std::string& eventName, const EventParams& parameters) {
  if (EngineAnalytics::Get().Send(eventName, parameters)) return;
  logging::Warning(
      "Enable the engine's analytics service, or switch the engine tracker off in the TrackingSystem.");
}

// The trimming works on a copy, so the caller's set stays whole for the next tracker. The level's
// name and index are set after it, which keeps them from being dropped.
void SendLevelEvent(const std::string& eventName, const std::string& levelId, int levelNumber,
                    const EventParams& parameters) {
  EventParams trimmed = EngineAnalyticsTracker::ClearParams(parameters, kLevelEventLimit);
  trimmed.Set("level_name", levelId);
  trimmed.Set("level_index", levelNumber);
  SendToEngine(eventName, trimmed);
}

}  // namespace

// GetLevelParams names 24 keys, 14 of them listed as unimportant. The other 10 still exceed a
// limit of 8, so the first 8 in the set's own order are kept and 2 are skipped.
EventParams EngineAnalyticsTracker::ClearParams(const EventParams& parameters, size_t limit) {
  // A set within the limit is returned unchanged, unimportant keys included.
  if (parameters.size() <= limit) return parameters;
  EventParams kept;
  for (const auto& [key, value] : parameters) {
    // Listed keys go even when there would be room: 9 entries with 3 listed ones shrink to 6 under
    // a limit of 8.
    if (std::ranges::find(kUnimportantKeys, key) != std::end(kUnimportantKeys)) continue;
    if (kept.size() < limit) {
      kept.Add(key, value);
    } else if (NetServe::isTestChanel()) {
      logging::Error("Skipped param: {}", key);
    }
  }
  logging::Info("----------------------------");
  return kept;
}

void EngineAnalyticsTracker::LevelStart(const std::string& levelId, int levelNumber,
                                        const GameStartedParameters&, const EventParams& parameters) {
  SendLevelEvent("level_start", levelId, levelNumber, parameters);
}

void EngineAnalyticsTracker::LevelComplete(const std::string& levelId, int levelNumber,
                                           const GameFinishedParameters&, EventParams& parameters,
                                           int /*score*/) {
  SendLevelEvent("level_complete", levelId, levelNumber, parameters);
}

void EngineAnalyticsTracker::LevelFail(const std::string& levelId, int levelNumber,
                                       const GameFinishedParameters&, EventParams& parameters,
                                       int /*score*/) {
  SendLevelEvent("level_fail", levelId, levelNumber, parameters);
}

void EngineAnalyticsTracker::CustomEvent(const std::string& eventName, const EventParams& eventData) {
  SendToEngine(eventName, ClearParams(eventData, kCustomEventLimit));
}

// Item transactions are not sent to the engine's service.
void EngineAnalyticsTracker::OnItemTransaction(const ItemTransactionParameters&) {}

// This service gets no separate context, so the context data travels as ordinary event data and is
// trimmed like it.
void EngineAnalyticsTracker::CustomEventWithContext(const std::string& eventName,
                                                    const EventParams& contextData) {
  CustomEvent(eventName, contextData);
}

void HalvexTavikAnalyticsTracker::LevelStart(const std::string& /*levelId*/, int /*levelNumber*/,
                                             const GameStartedParameters& started, const EventParams&) {
  HalvexTavik::OnGameStarted(started);
}

// `finished` points at the same set, so the two keys reach the SDK too.
void HalvexTavikAnalyticsTracker::LevelComplete(const std::string& levelId, int levelNumber,
                                                const GameFinishedParameters& finished,
                                                EventParams& parameters, int /*score*/) {
  // Both keys must be added before the call below, which reads the set through the record. They
  // stay in the caller's set afterwards, visible to whoever uses it next.
  parameters.Add("Level_Id", levelId);
  parameters.Add("Level_Number", std::to_string(levelNumber));
  HalvexTavik::OnGameFinished(finished);
}

void HalvexTavikAnalyticsTracker::LevelFail(const std::string& levelId, int levelNumber,
                                            const GameFinishedParameters& finished, EventParams& parameters,
                                            int score) {
  // Both outcomes take the same SDK call; the status and end reason inside `finished` tell them
  // apart.
  LevelComplete(levelId, levelNumber, finished, parameters, score);
}

void HalvexTavikAnalyticsTracker::CustomEvent(const std::string& eventName, const EventParams& eventData) {
  HalvexTavik::TrackCustomEvent(eventName, &eventData, std::nullopt, kProviders, nullptr);
}

void HalvexTavikAnalyticsTracker::OnItemTransaction(const ItemTransactionParameters& parameters) {
  HalvexTavik::OnItemTransaction(parameters);
}

void HalvexTavikAnalyticsTracker::CustomEventWithContext(const std::string& eventName,
                                                         const EventParams& contextData) {
  // The set goes in as the context argument and the event data is null, the reverse of
  // CustomEvent.
  HalvexTavik::TrackCustomEvent(eventName, nullptr, std::nullopt, kProviders, &contextData);
}

}  // namespace Orvalis
