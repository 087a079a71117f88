#include "debug/load_data_system.h"

#include <fmt/ranges.h>

#include "city/state/city_state.h"
#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/data/json.h"
#include "engine/system/files.h"
#include "engine/system/prefs.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/season_pass/season_pass_system.h"
#include "live/features_system.h"

using Orvalis::ServiceLocator;

namespace {

// A JSON object put together from texts, a member a line.
class Dump {
 public:
  // A text that is not JSON, such as a broken file's, goes in as a string.
  void Add(std::string_view name, const std::string& text) {
    if (text.empty()) return;
    _members.push_back(Json(name).Dump() + ":" + (Json::TryParse(text) ? text : Json(text).Dump()));
  }
  void AddFileOf(std::string_view name, const JsonComposedPersistentData* record) {
    if (record) Add(name, record->GetDataFile());
  }
  std::string Text() const { return fmt::format("{{{}}}", fmt::join(_members, ",\n")); }

 private:
  std::vector<std::string> _members;
};

}  // namespace

std::string LoadDataSystem::GetPlayerData() const {
  ServiceLocator::GetService<PersistenceDataSystem>()->SaveToFiles();
  Dump dump;
  dump.AddFileOf(kPlayerData, &PlayerData::Current());
  for (const Ref<Feature>& feature : ServiceLocator::GetService<FeaturesSystem>()->EnabledFeatures()) {
    dump.AddFileOf(feature->AssetName(), feature->GetData());
  }
  dump.AddFileOf(kSeasonPass, ServiceLocator::GetService<SeasonPassSystem>()->Data());
  dump.AddFileOf(kChallenges, ServiceLocator::GetService<ChallengesSystem>()->Data());
  dump.Add(kCity, prefs::GetString(kCitySaveKey));
  const std::string& suffix = ServiceLocator::GetService<RemoteSettingsSystem>()->CurrentSuffix();
  dump.Add(kAbtest, Json::Object({{kAbtestSuffix, suffix}}).Dump());
  return dump.Text();
}

namespace {

constexpr char kServerCopies[] = "_serverCopies";

// What the record knows of the server's copies, as it stands now; null if it keeps nothing of them.
Json ServerCopiesOf(JsonComposedPersistentData& record) {
  const Json current = records::Write(record);
  const Json* copies = current.Find(kServerCopies);
  return copies ? *copies : Json();
}

// Only into the record's own file, whatever the section is called. What the device knows of the server's
// copies stays its own, not the text's: the server holds what this device wrote, and the text's state
// takes its place there.
void Overwrite(JsonComposedPersistentData* record, const Json& section, Json copies = {}) {
  if (!record) return;
  if (copies.IsNull()) copies = ServerCopiesOf(*record);
  Json taken = section;
  taken.Remove(kServerCopies);
  if (!copies.IsNull()) taken.Set(kServerCopies, copies);
  files::Write(record->FilePath(), taken.Dump());
  record->LoadFromFile();
  // A value taken in may have been sent on, and its record written, before the copies were read back.
  record->SaveToFile();
}

// The city is taken only if it reads as one; else the saved city stays.
void OverwriteCity(const Json& section) {
  const std::string before = prefs::GetString(LoadDataSystem::kCitySaveKey);
  prefs::SetString(LoadDataSystem::kCitySaveKey, section.Dump());
  const std::unique_ptr<CityBuilder::Data::CityState> read = CityBuilder::Data::CityState::Load();
  if (!read) {
    logging::Warning("[LoadData] The city of the text cannot be read; the saved one stays");
    prefs::SetString(LoadDataSystem::kCitySaveKey, before);
  } else if (const auto saved = CityBuilder::Data::CityState::Load()) {
    saved->ForceNewState(*read);
  }
  prefs::Save();
}

}  // namespace

std::optional<std::string> LoadDataSystem::LoadPlayerData(const std::string& text) const {
  const std::optional<Json> parsed = Json::TryParse(text);
  if (!parsed || !parsed->IsObject()) return std::nullopt;
  const Json playerCopies = ServerCopiesOf(PlayerData::Current());
  PlayerData::Current().Reset();
  FeaturesSystem& features = *ServiceLocator::GetService<FeaturesSystem>();
  std::string suffix = ServiceLocator::GetService<RemoteSettingsSystem>()->CurrentSuffix();
  for (const auto& [name, section] : parsed->Members()) {
    if (name == kAbtest) {
      const Json* given = section.IsObject() ? section.Find(kAbtestSuffix) : nullptr;
      if (given && given->IsString()) suffix = given->AsString();
      continue;
    }
    if (!section.IsObject()) {
      logging::Warning("[LoadData] Section {} is no JSON object, and is skipped", Json(name).Dump());
      continue;
    }
    Guarded([&] {
      if (name == kPlayerData) {
        Overwrite(&PlayerData::Current(), section, playerCopies);
      } else if (name == kSeasonPass) {
        Overwrite(ServiceLocator::GetService<SeasonPassSystem>()->Data(), section);
      } else if (name == kChallenges) {
        Overwrite(ServiceLocator::GetService<ChallengesSystem>()->Data(), section);
      } else if (name == kCity) {
        OverwriteCity(section);
      } else if (const Ref<Feature> feature = features.GetFeature(name)) {
        if (!feature->GetData()) features.EnableFeature(*feature, 0);
        Overwrite(feature->GetData(), section);
      }
    });
  }
  return suffix;
}
