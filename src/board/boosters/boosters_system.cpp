/*
 * Builds the in-level boosters from their tuning asset, finds them by type, and translates between
 * booster types, reward types and names. OnAllSystemsReady creates the boosters and subscribes to
 * remote updates; each update then only links the products anew. Before that, GetBoosterOfType
 * finds nothing. The static translations work from constant tables and need no boosters, though
 * GetTutorialConfig also reads the remote settings.
 */
#include "board/boosters/boosters_system.h"

#include "board/boosters/booster_data.h"
#include "core/config/remote_settings_system.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "level/level_products.h"
#include "level/sheets/level_records.h"

using Orvalis::ServiceLocator;

namespace Boosters {
namespace {

// A tuning asset: the boosters and their bar.
struct BoosterSystemDefinition {
  std::vector<BoosterTuning> _boosterDefinitions;
  std::vector<BoosterTypes> _availableBoosters;
  int _boosterBarUnlockLevel = 0;

  static const BoosterSystemDefinition& Get() {
    return tuning::Get<BoosterSystemDefinition>("BoosterSystemDefinition");
  }

  void Fields(Archive& archive) {
    archive("_boosterDefinitions", _boosterDefinitions);
    archive("_availableBoosters", _availableBoosters);
    archive("_boosterBarUnlockLevel", _boosterBarUnlockLevel);
  }
};

std::shared_ptr<BoosterData> CreateBooster(const BoosterTuning& tuning) {
  // Filling both lists is only logged; the booster is still created.
  if (!tuning._ignorePieces.empty() && !tuning._affectedPieces.empty())
    FDebug::debug::LogError("Only affected pieces array or ignore pieces array should be filled.");
  switch (tuning._type) {
    case BoosterTypes::HAMMER: return std::make_shared<BoosterDataHammer>(tuning);
    case BoosterTypes::MAGIC_WAND: return std::make_shared<BoosterDataMagicWand>(tuning);
    // Serves both the horizontal and the vertical blast, which differ by the type in their tuning.
    // Any other type without a case of its own also lands here.
    default: return std::make_shared<BoosterDataLineBlast>(tuning);
  }
}

}  // namespace

std::string BoostersSystem::GetTrackingName(BoosterTypes type) {
  const auto index = static_cast<int>(type);
  return index >= 0 && index < std::ssize(BOOSTER_TRACKING_NAMES) ? BOOSTER_TRACKING_NAMES[index]
                                                                  : "booster_unknown";
}

BoosterTypes BoostersSystem::GetBoosterType(ERewardType reward) {
  // Reward 100 gives index 1, the hammer, and 101 gives index 2, the vertical blast. Rewards below
  // 99 give a negative index, which the range check turns into INVALID.
  const int index = static_cast<int>(reward) - 99;
  return index >= 0 && index < std::ssize(REWARD_TO_BOOSTER) ? REWARD_TO_BOOSTER[index]
                                                             : BoosterTypes::INVALID;
}

ERewardType BoostersSystem::GetRewardType(BoosterTypes type) {
  const auto index = static_cast<int>(type);
  return index >= 0 && index < std::ssize(BOOSTER_TO_REWARD) ? BOOSTER_TO_REWARD[index] : ERewardType::None;
}

std::string_view BoostersSystem::GetRewardName(BoosterTypes type) {
  return EnumeratorName(GetRewardType(type));
}

const rcm::RCM_BoostersTutorials* BoostersSystem::GetTutorialConfig(BoosterTypes type, bool ignoreCase) {
  const ERewardType reward = GetRewardType(type);
  const std::string_view name = GetRewardName(type);
  const auto remote = ServiceLocator::GetService<RemoteSettingsSystem>();
  for (const auto* row : remote->GetConfigModel<rcm::RCM_GameplayTutorials>()->boosters) {
    // The first matching row wins. With ignoreCase, a name that differs in spelling still matches
    // if it parses to the same reward.
    if (row->affectedBooster == name || (ignoreCase && ParseEnumeratorName(row->affectedBooster) == reward))
      return row;
  }
  return nullptr;
}

const std::vector<BoosterTypes>& BoostersSystem::GetAvailableBoosters() const {
  return BoosterSystemDefinition::Get()._availableBoosters;
}

int BoostersSystem::GetBoosterBarUnlockedLevel() const {
  return BoosterSystemDefinition::Get()._boosterBarUnlockLevel;
}

// The system keeps ownership; the caller gets a reference, or null for a type that the asset does
// not define. If a type is defined twice, the first one is found.
Ref<BoosterData> BoostersSystem::GetBoosterOfType(BoosterTypes type) const {
  const auto found = std::ranges::find(_boosters, type, &BoosterData::Type);
  return found == _boosters.end() ? nullptr : found->get();
}

void BoostersSystem::OnAllSystemsReady() {
  // Once boosters exist, a repeated call neither creates them again nor subscribes a second time.
  if (_boosters.empty()) {
    for (const BoosterTuning& tuning : BoosterSystemDefinition::Get()._boosterDefinitions)
      _boosters.push_back(CreateBooster(tuning));
    Own(ServiceLocator::GetService<RemoteSettingsSystem>()->OnRemoteSettingsUpdated().Subscribe(
        [this] { SyncWithRemote(); }));
  }
  // Links the products at once, so that they are there before any update arrives.
  SyncWithRemote();
}

void BoostersSystem::SyncWithRemote() {
  // Overwrites every booster's product, so one that has left the sheet does not linger from an
  // earlier sync.
  for (const auto& booster : _boosters)
    booster->SetProductDefinition(level_products::Find(booster->ProductPackageDefinitionId()));
}

}  // namespace Boosters
