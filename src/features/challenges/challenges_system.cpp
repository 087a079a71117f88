/*
 * Keeps the list of live challenges in step with the saved records. Init loads the records and
 * builds a subscribed object for each known kind; later a new challenge gets its record first and
 * its object second, and removal goes the other way round. The objects refer to records owned by
 * the saved data and to this system's icon settings, so both must be in place before an object is
 * made. Remote definitions arrive later, in OnAllSystemsReady.
 */
#include "features/challenges/challenges_system.h"

#include <algorithm>

#include <fmt/format.h>
#include "city/state/building_definition.h"
#include "core/config/remote_settings_system.h"
#include "features/sheets/feature_records.h"

#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "features/challenges/challenge_data.h"

using Halvex::Data::Remote::Config::Model::RCM_ChallengeDef;
using Halvex::Data::Remote::Config::Model::RCM_Challenges;
using Orvalis::ServiceLocator;

ChallengesSystem::ChallengesSystem() = default;
ChallengesSystem::~ChallengesSystem() = default;

void ChallengesSystem::Init(std::function<void()> onSystemInit) {
  _persistenceDataSystem = ServiceLocator::GetService<PersistenceDataSystem>();
  tuning::Read("ChallengeIconsSettings", _iconSettings);
  _persistentDataHandler.emplace(_persistenceDataSystem,
                                 [] { return std::make_shared<ChallengesSystemData>(); });
  // Must come before the loop below, which builds live objects from the loaded records. The icon
  // settings are read earlier still, because creating a challenge also makes its goal sprite.
  _persistentDataHandler->InitAndLoad();
  OnInit(onSystemInit);
  _challenges.clear();
  for (const auto& record : Data()->GetChallenges()) CreateChallenge(*record);
}

void ChallengesSystem::OnAllSystemsReady() {
  _settings = ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<RCM_Challenges>();
}

void ChallengesSystem::Dispose() {
  // Only the counting stops; the objects stay in the list and the records in the saved data.
  for (const auto& challenge : _challenges) challenge->Dispose();
}

ChallengesSystemData* ChallengesSystem::Data() const {
  // Null until Init has made the handler, so the methods that create, remove or reset challenges
  // need Init to have run.
  return _persistentDataHandler ? _persistentDataHandler->GetData<ChallengesSystemData>() : nullptr;
}

std::shared_ptr<ChallengeBase> ChallengesSystem::CreateChallenge(const RCM_ChallengeDef& def) {
  return CreateChallenge(def.type, def.goal, def.iconName, def.extraParamInt, def.extraParamString);
}

std::shared_ptr<ChallengeBase> ChallengesSystem::CreateChallenge(
    const std::string& type, int goal, const std::string& iconName, const std::vector<int>& extraParamInt,
    const std::vector<std::string>& extraParamString) {
  // A kind that no class counts would stay in the file for good, counting nothing.
  if (std::ranges::find(challenges::TypeNames(), type) == challenges::TypeNames().end()) {
    FDebug::debug::LogError(fmt::format("ChallengesSystem: no challenge is called {}", type),
                            FDebug::debug::Color::red);
    return nullptr;
  }
  // The record is stored first because the live object keeps a pointer to it; AddChallenge returns
  // the stored one, not a copy.
  return CreateChallenge(Data()->AddChallenge(type, goal, iconName, extraParamInt, extraParamString));
}

std::shared_ptr<ChallengeBase> ChallengesSystem::CreateChallenge(ChallengeData& data) {
  std::shared_ptr<ChallengeBase> challenge = challenges::Create(data, _iconSettings, true);
  if (!challenge) {
    // Kept in the file, so that a later version that knows the kind finds it again.
    FDebug::debug::LogError(fmt::format("ChallengesSystem: challenge {} is of the unknown kind {}",
                                        data.ChallengeID(), data.Type()),
                            FDebug::debug::Color::red);
    return nullptr;
  }
  _challenges.push_back(challenge);
  return challenge;
}

std::shared_ptr<ChallengeBase> ChallengesSystem::GetChallengeByID(int id) const {
  const auto found = std::ranges::find_if(_challenges, [id](const std::shared_ptr<ChallengeBase>& challenge) {
    return challenge->ChallengeID() == id;
  });
  return found != _challenges.end() ? *found : nullptr;
}

bool ChallengesSystem::GetChallengeVisualInfo(const std::string& type, const std::vector<int>& extraParamInt,
                                              const std::vector<std::string>& extraParamString,
                                              const std::string& iconName, std::string& goalText,
                                              Sprite& goalSprite) const {
  // A throwaway record with id -1 and goal 0 that never enters the saved data. The challenge made
  // from it is not subscribed, so it counts nothing, and being declared later it is destroyed
  // before the record it points to. For an unknown kind both output arguments stay untouched.
  ChallengeData record(type, -1, 0, iconName, extraParamInt, extraParamString);
  const std::shared_ptr<ChallengeBase> challenge = challenges::Create(record, _iconSettings, false);
  if (!challenge) return false;
  goalText = challenge->GetGoalText();
  goalSprite = challenge->GetGoalSprite();
  return true;
}

void ChallengesSystem::GetChallenge(const std::string& /*type*/, std::string& goalText, Sprite& goalSprite) {
  goalText = "Collect {0}";
  goalSprite = {};
}

void ChallengesSystem::RemoveChallenge(const ChallengeBase& challenge) {
  // Read before the erase, which may destroy the object behind the reference if the list held its
  // last owner. The search goes by address, so a challenge that is not in this list is left alone.
  const int id = challenge.ChallengeID();
  const auto found = std::ranges::find_if(
      _challenges, [&](const std::shared_ptr<ChallengeBase>& live) { return live.get() == &challenge; });
  if (found == _challenges.end()) return;
  // The record goes with the object: nothing may count into it afterwards.
  (*found)->Dispose();
  _challenges.erase(found);
  Data()->RemoveChallenge(id);
}

void ChallengesSystem::ResetDataAndChallenges() {
  // Subscriptions end and the objects are dropped before the reset destroys the records they point
  // to; the other order would leave live handlers with dangling pointers.
  for (const auto& challenge : _challenges) challenge->Dispose();
  _challenges.clear();
  Data()->Reset();
}

void ChallengesSystem::PlayModeAddAllChallenges() {
  if (!_settings) {
    FDebug::debug::LogError("Only works in play mode");
    return;
  }
  // Nothing checks for challenges that are already there, so a second call adds the whole set
  // again under new ids.
  for (const RCM_ChallengeDef* def : _settings->challenges) {
    if (def) CreateChallenge(*def);
  }
}

void ChallengesSystem::TestGetChallengeInfo(const std::string& type, const std::vector<int>& extraParamInt,
                                            const std::vector<std::string>& extraParamString) {
  GetChallengeVisualInfo(type, extraParamInt, extraParamString, "", _testString, _testSprite);
}

PieceLayerTypes ChallengesSystem::GetPieceLayerTypeFromName(std::string_view name) {
  return PieceLayerType::GetPieceLayerTypeFromName(name);
}

CityBuilder::Data::EBuildingType ChallengesSystem::GetBuildingTypeFromName(std::string_view name) {
  using CityBuilder::Data::EBuildingType;
  // Only a name of the list counts; any other text means a house.
  const EBuildingType parsed = CityBuilder::Data::GetBuildingType(name);
  // Unselectable can mean either that very name or a text that was not recognised, so the name
  // itself decides: "Unselectable" stays, a misspelt "Parc" becomes Basic, and "Park" passes
  // through as parsed.
  return parsed == EBuildingType::Unselectable && name != "Unselectable" ? EBuildingType::Basic : parsed;
}
