#pragma once

#include <optional>
#include <string>
#include <vector>

#include "publisher/sdk/string_map.h"

// The ids and attribute keys of the publisher's statistics events.
namespace MDData {
inline constexpr const char* Event_app_loading_show = "app_loading_show";
inline constexpr const char* Event_app_home_show = "app_home_show";
inline constexpr const char* Event_self_InGame = "self_InGame";
inline constexpr const char* Event_self_Start = "self_Start";
inline constexpr const char* Event_self_Shop = "self_Shop";
inline constexpr const char* Key_level = "level";
inline constexpr const char* Key_time = "time";
inline constexpr const char* Key_result = "result";
inline constexpr const char* Key_start = "start";
inline constexpr const char* Key_gift = "gift";
inline constexpr const char* Key_gold = "gold";
}  // namespace MDData

// Logs and sends the publisher's statistics events, which are separate from the game's own analytics.
class MD {
 public:
  // A key without a value is sent as the event's label; a value without a key sends nothing.
  static void AddMd(const std::string& eventId, const std::optional<std::string>& key = {},
                    const std::optional<std::string>& value = {});
  // `keyValues` alternates keys and values; an odd last element is ignored.
  static void AddMd(const std::string& eventId, const std::string& key, const std::string& val,
                    const std::vector<std::string>& keyValues);
  // Sends nothing for an empty map or one with a blank key.
  static void AddMd(const std::string& eventId, const Kx::StringMap& map);

  // "self_Start" and the SDK's level start; also starts the attempt's clock, GameController::LevelTime.
  static void ReportLevelStart(int level);
  // "self_InGame" with the attempt's duration, and the SDK's level finish or fail.
  static void ReportLevelWon(int level, int stars);
  static void ReportLevelLost(int level);
  // "self_Shop" with the attribute that stands for the bought package.
  static void ReportPurchase(const std::string& packageId);
};
