/*
 * Builds statistics events, logs them and hands them to TjManager. The level reports send both a
 * custom event and the SDK's own level call. They share GameController's LevelTime:
 * ReportLevelStart sets it and the won and lost reports measure from it, so a start must come
 * before its end. Purchases are translated through a fixed table into one shop attribute.
 */
#include "publisher/statistics/md.h"

#include "core/logging/log.h"
#include "engine/base/frame.h"
#include "publisher/boot/game_controller.h"
#include "publisher/statistics/tj_manager.h"
#include "publisher/utils/text.h"

namespace {

using namespace MDData;
using Kx::TjManager;

// In seconds; a double because std::min needs both its arguments to be of one type.
constexpr double kMaxReportedSeconds = 1200;

// Keeps keys unique: a repeated key takes the new value but stays at its first position.
void SetAttribute(Kx::StringMap& attributes, const std::string& key, const std::string& value) {
  const auto found = std::ranges::find(attributes, key, &Kx::StringMap::value_type::first);
  if (found == attributes.end()) {
    attributes.emplace_back(key, value);
  } else {
    found->second = value;
  }
}

// Sends the part that a won and a lost level have in common. The duration is capped, then cut to
// whole seconds: 75.9 is sent as "75", and 1500 as "1200".
void ReportLevelEnd(int level, int stars) {
  const int seconds =
      int(std::min(frame::RealTime() - GameController::This().LevelTime, kMaxReportedSeconds));
  MD::AddMd(Event_self_InGame, Key_level, std::to_string(level),
            {Key_time, std::to_string(seconds), Key_result, std::to_string(stars)});
}

}  // namespace

void MD::AddMd(const std::string& eventId, const std::optional<std::string>& key,
               const std::optional<std::string>& value) {
  if (key && value) {
    FDebug::debug::Log("Md:eventId:" + eventId + "  key:" + *key + "  value:" + *value);
    TjManager::TJCustomEvent(eventId, Kx::StringMap{{*key, *value}});
  } else if (key) {
    FDebug::debug::Log("Md:eventId:" + eventId + "  key:" + *key);
    // A std::string as second argument picks the label overload, so the key travels as plain text
    // and not as an attribute.
    TjManager::TJCustomEvent(eventId, *key);
  } else if (!value) {
    FDebug::debug::Log("Md:eventId:" + eventId);
    TjManager::TJCustomEvent(eventId);
  }
}

void MD::AddMd(const std::string& eventId, const std::string& key, const std::string& val,
               const std::vector<std::string>& keyValues) {
  std::string line = "Md:eventId:" + eventId + "  key:" + key + "  val:" + val + " ";
  Kx::StringMap attributes{{key, val}};
  for (size_t i = 0; i < keyValues.size(); ++i) {
    const bool isValue = i % 2 == 1;
    line += (isValue ? "  val:" : "  key:") + keyValues[i] + " ";
    // Attributes are added at odd positions, paired with the element before. With {"time", "75",
    // "result"}, i = 1 stores time = 75, while "result" at i = 2 is logged but not sent.
    if (isValue) SetAttribute(attributes, keyValues[i - 1], keyValues[i]);
  }
  FDebug::debug::LogError(line, FDebug::debug::Color::black);
  TjManager::TJCustomEvent(eventId, attributes);
}

void MD::AddMd(const std::string& eventId, const Kx::StringMap& map) {
  if (map.empty()) return;
  std::string pairs;
  for (const auto& [key, value] : map) pairs += (pairs.empty() ? "" : ",") + key + ":" + value;
  // One blank key discards the whole event, including its good pairs; the pairs are joined first
  // so that the error line can show them.
  if (std::ranges::any_of(map, [](const auto& pair) { return Kx::IsBlank(pair.first); })) {
    return FDebug::debug::LogError("=======> [Invliad] CustomEvent " + eventId + " - " + pairs);
  }
  FDebug::debug::Log("=======> CustomEvent " + eventId + " - " + pairs);
  TjManager::TJCustomEvent(eventId, map);
}

void MD::ReportLevelStart(int level) {
  AddMd(Event_self_Start, Key_level, std::to_string(level), {Key_start, "1"});
  TjManager::StartLevel(std::to_string(level));
  // Each start overwrites the clock, so a retried level is timed from its latest start.
  GameController::This().LevelTime = float(frame::RealTime());
}

void MD::ReportLevelWon(int level, int stars) {
  ReportLevelEnd(level, stars);
  TjManager::FinishLevel(std::to_string(level), std::to_string(stars));
}

void MD::ReportLevelLost(int level) {
  // A lost level is sent with result "0", which is how the event tells it from a level won with
  // stars.
  ReportLevelEnd(level, 0);
  TjManager::FailLevel(std::to_string(level), "0");
}

void MD::ReportPurchase(const std::string& packageId) {
  struct Attribute {
    const char* packageId;
    const char* key;
    const char* value;
  };
  // A boosted coin pack shares the value of its plain pack, so the two look the same in the
  // statistics.
  static constexpr Attribute kAttributes[] = {
      {"com.tindoral.noadsboost", Key_gift, "heart"}, {"PromoIAP1", Key_gift, "lucky"},
      {"com.tindoral.coinspack1", Key_gold, "1"},     {"com.tindoral.coinspack1boosted", Key_gold, "1"},
      {"com.tindoral.coinspack2", Key_gold, "2"},     {"com.tindoral.coinspack2boosted", Key_gold, "2"},
      {"com.tindoral.coinspack3", Key_gold, "3"},     {"com.tindoral.coinspack4", Key_gold, "4"},
      {"com.tindoral.coinspack5", Key_gold, "5"}};
  for (const Attribute& attribute : kAttributes) {
    if (packageId == attribute.packageId) return AddMd(Event_self_Shop, attribute.key, attribute.value);
  }
  // A package outside the table is reported under the gift key with its own id as the value, so a
  // new product still shows up.
  AddMd(Event_self_Shop, Key_gift, packageId);
}
