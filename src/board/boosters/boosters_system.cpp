#include "board/boosters/boosters_system.h"

#include "board/boosters/booster_data.h"
#include "core/config/level_records.h"
#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"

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

constexpr std::pair<BoosterTypes, ERewardType> kRewards[] = {
    {BoosterTypes::HAMMER, ERewardType::BoosterHammer},
    {BoosterTypes::HORIZONTAL_LINE_BLAST, ERewardType::BoosterHorizontalLineBlast},
    {BoosterTypes::VERTICAL_LINE_BLAST, ERewardType::BoosterVerticalLineBlast},
    {BoosterTypes::MAGIC_WAND, ERewardType::BoosterMagicWand},
};

std::shared_ptr<BoosterData> CreateBooster(const BoosterTuning& tuning) {
  switch (tuning._type) {
    case BoosterTypes::HAMMER: return std::make_shared<BoosterDataHammer>(tuning);
    case BoosterTypes::MAGIC_WAND: return std::make_shared<BoosterDataMagicWand>(tuning);
    default: return std::make_shared<BoosterDataLineBlast>(tuning);
  }
}

}  // namespace

BoosterTypes BoostersSystem::GetBoosterType(ERewardType reward) {
  for (const auto& [type, itsReward] : kRewards) {
    if (itsReward == reward) return type;
  }
  return BoosterTypes::INVALID;
}

ERewardType BoostersSystem::GetRewardType(BoosterTypes type) {
  for (const auto& [itsType, reward] : kRewards) {
    if (itsType == type) return reward;
  }
  return ERewardType::None;
}

const rcm::RCM_BoostersTutorials* BoostersSystem::GetTutorialConfig(BoosterTypes type) {
  const auto remote = ServiceLocator::GetService<RemoteSettingsSystem>();
  for (const auto* row : remote->GetConfigModel<rcm::RCM_GameplayTutorials>()->boosters) {
    if (RewardDefinition::GetRewardTypeFromName(row->affectedBooster) == GetRewardType(type)) return row;
  }
  return nullptr;
}

const std::vector<BoosterTypes>& BoostersSystem::GetAvailableBoosters() const {
  return BoosterSystemDefinition::Get()._availableBoosters;
}

int BoostersSystem::GetBoosterBarUnlockedLevel() const {
  return BoosterSystemDefinition::Get()._boosterBarUnlockLevel;
}

Ref<BoosterData> BoostersSystem::GetBoosterOfType(BoosterTypes type) const {
  const auto found = std::ranges::find(_boosters, type, &BoosterData::Type);
  return found == _boosters.end() ? nullptr : found->get();
}

void BoostersSystem::OnAllSystemsReady() {
  if (_boosters.empty()) {
    for (const BoosterTuning& tuning : BoosterSystemDefinition::Get()._boosterDefinitions)
      _boosters.push_back(CreateBooster(tuning));
    Own(ServiceLocator::GetService<RemoteSettingsSystem>()->OnRemoteSettingsUpdated().Subscribe(
        [this] { SyncWithRemote(); }));
  }
  SyncWithRemote();
}

void BoostersSystem::SyncWithRemote() {
  const auto remote = ServiceLocator::GetService<RemoteSettingsSystem>();
  for (const auto& booster : _boosters) {
    const auto* record = remote->GetConfigModel<rcm::RCM_Product>(booster->ProductPackageDefinitionId());
    booster->SetProductDefinition(record ? std::make_shared<ProductPackageDefinition>(*record) : nullptr);
  }
}

}  // namespace Boosters
