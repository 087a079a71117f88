/*
 * Ties each booster kind to its name and its two rewards, one counted and one timed. The lookups
 * in both directions, the icon and the printed name all read the same table, so a new kind needs a
 * row there. The product package is separate: it is built on request from the remote product
 * sheet.
 */
#include "economy/boosters/pre_level_booster_def.h"

#include "core/config/remote_settings_system.h"
#include "core/tuning/game_data.h"
#include "economy/products/product_package_definition.h"
#include "engine/data/archive.h"

using PreLevelBoosterType = PreLevelBoosterDef::PreLevelBoosterType;

namespace {

struct Kind {
  PreLevelBoosterType type;
  const char* name;
  ERewardType counted;
  ERewardType timed;
};

using enum ERewardType;

constexpr Kind kKinds[] = {
    {PreLevelBoosterType::Firework, "Firework", PreLevelBoosterFirework, InfinitePreLevelBoosterFirework},
    {PreLevelBoosterType::Dynamite, "Dynamite", PreLevelBoosterDynamite, InfinitePreLevelBoosterDynamite},
    {PreLevelBoosterType::Star, "Star", PreLevelBoosterStar, InfinitePreLevelBoosterStar},
    {PreLevelBoosterType::SuperStar, "SuperStar", PreLevelBoosterSuperStar, InfinitePreLevelBoosterSuperStar},
};

Kind KindOf(PreLevelBoosterType type) {
  const auto found = std::ranges::find(kKinds, type, &Kind::type);
  return found == std::end(kKinds) ? Kind{PreLevelBoosterType::None, "None", None, None} : *found;
}

}  // namespace

PreLevelBoosterType PreLevelBoosterDef::GetPreLevelBoosterFromReward(ERewardType rewardType) {
  for (const Kind& kind : kKinds) {
    // Both rewards of a kind lead back to it, so the difference between counted and timed is lost
    // here.
    if (rewardType == kind.counted || rewardType == kind.timed) return kind.type;
  }
  return PreLevelBoosterType::None;
}

ERewardType PreLevelBoosterDef::GetRewardFromPreLevelBooster(PreLevelBoosterType boosterType, bool timed) {
  const Kind kind = KindOf(boosterType);
  return timed ? kind.timed : kind.counted;
}

Sprite PreLevelBoosterDef::Icon() const {
  // The counted reward supplies the icon in every case.
  return GameData::Get().GetIconRewardsData().GetIconByType(KindOf(_type).counted);
}

void PreLevelBoosterDef::CreateProductDefinition(const RemoteSettingsSystem& remoteSettings) {
  const auto* record = remoteSettings.GetConfigModel<rcm::RCM_Product>(_productId);
  // A record that has gone from the sheet clears the old package. Whoever still holds that one
  // keeps it alive through the shared pointer.
  _productDefinition = record ? std::make_shared<ProductPackageDefinition>(*record) : nullptr;
}

void PreLevelBoosterDef::Fields(Archive& archive) {
  archive("_type", _type);
  archive("_initialAmount", _initialAmount);
  archive("_unlockLevel", _unlockLevel);
  archive("_productId", _productId);
}

std::string ToString(PreLevelBoosterType type) { return KindOf(type).name; }
