/*
 * Has pending records saved, then joins the records' file texts, the city's preference string and
 * the current settings suffix into one JSON object. Dump collects the members in the order they
 * are added and leaves out empty texts.
 */
#include "core/persistence/load_data_system.h"

#include <fmt/ranges.h>

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/data/json.h"
#include "engine/system/prefs.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/framework/features_system.h"
#include "features/season_pass/season_pass_system.h"

using Orvalis::ServiceLocator;

namespace {

// A JSON object put together from texts, a member a line.
class Dump {
 public:
  // A text that is not JSON, such as a broken file's, goes in as a string.
  void Add(std::string_view name, const std::string& text) {
    if (text.empty()) return;
    // Text that parses is embedded as it stands, so {"a":1} under city gives "city":{"a":1}; the
    // broken text {"a" is quoted and escaped instead, which keeps the whole dump parseable.
    _members.push_back(Json(name).Dump() + ":" + (Json::TryParse(text) ? text : Json(text).Dump()));
  }
  void AddFileOf(std::string_view name, const JsonComposedPersistentData* record) {
    if (record) Add(name, record->GetDataFile());
  }
  // Doubled braces are fmt's escape for literal ones; with no members the result is {}.
  std::string Text() const { return fmt::format("{{{}}}", fmt::join(_members, ",\n")); }

 private:
  std::vector<std::string> _members;
};

}  // namespace

std::string LoadDataSystem::GetPlayerData() const {
  // This has to come before the files are read, or the dump would show older values. Records of a
  // group still held are skipped by it, so their files may lag behind memory.
  ServiceLocator::GetService<PersistenceDataSystem>()->SaveToFiles();
  Dump dump;
  dump.AddFileOf(kPlayerData, &PlayerData::Current());
  for (const Ref<Feature>& feature : ServiceLocator::GetService<FeaturesSystem>()->EnabledFeatures()) {
    dump.AddFileOf(feature->AssetName(), feature->GetData());
  }
  dump.AddFileOf(kSeasonPass, ServiceLocator::GetService<SeasonPassSystem>()->Data());
  dump.AddFileOf(kChallenges, ServiceLocator::GetService<ChallengesSystem>()->Data());
  // The city is read from the preferences, not from a record's file.
  dump.Add(kCity, prefs::GetString(kCitySaveKey));
  const std::string& suffix = ServiceLocator::GetService<RemoteSettingsSystem>()->CurrentSuffix();
  dump.Add(kAbtest, Json::Object({{kAbtestSuffix, suffix}}).Dump());
  return dump.Text();
}
