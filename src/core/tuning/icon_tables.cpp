/*
 * Finds how a reward or a chest is shown by scanning a list for its type. One lookup for each list
 * does the search and may give null; the sprite and template lookups are built on it and give an
 * empty value instead.
 */
#include "core/tuning/icon_tables.h"

#include "core/tuning/tuning.h"

bool IconRewardData::IsInfinite() const {
  switch (_type) {
    case ERewardType::InfiniteLives:
    case ERewardType::InfinitePreLevelBoosterFirework:
    case ERewardType::InfinitePreLevelBoosterDynamite:
    case ERewardType::InfinitePreLevelBoosterStar:
    case ERewardType::InfinitePreLevelBoosterSuperStar: return true;
    // A new unlimited type has to be listed above, or it silently counts as an ordinary one.
    default: return false;
  }
}

void IconRewardData::Fields(Archive& archive) {
  archive("_icon", _icon);
  archive("_type", _type);
  archive("_name", _name);
  archive("_mapReward3dObj", _mapReward3dObj);
}

// The first entry of the type wins, so a later duplicate is not reached. The pointer leads into
// the list and lasts only until the list is changed.
const IconRewardData* IconRewardsData::GetIconRewardByType(ERewardType type) const {
  auto found = std::ranges::find(_iconRewards, type, &IconRewardData::Type);
  return found == _iconRewards.end() ? nullptr : &*found;
}

Sprite IconRewardsData::GetIconByType(ERewardType type) const {
  const IconRewardData* reward = GetIconRewardByType(type);
  return reward ? reward->Icon() : Sprite();
}

void IconRewardsData::Fields(Archive& archive) { archive("_iconRewards", _iconRewards); }

void IconChestData::Fields(Archive& archive) {
  archive("_icon", _icon);
  archive("_type", _type);
  archive("_chestObj", _chestObj);
  archive("_mapReward3dObj", _mapReward3dObj);
}

const IconChestData* IconChestsData::GetChestByType(ChestKind type) const {
  auto found = std::ranges::find(_iconChests, type, &IconChestData::Type);
  return found == _iconChests.end() ? nullptr : &*found;
}

// An empty sprite can mean a missing entry or an entry without a picture; GetChestByType tells the
// two apart.
Sprite IconChestsData::GetChestIconByType(ChestKind type) const {
  const IconChestData* chest = GetChestByType(type);
  return chest ? chest->Icon() : Sprite();
}

// Returned by value, since a reference to the empty fallback would dangle.
std::string IconChestsData::GetChestObjByType(ChestKind type) const {
  const IconChestData* chest = GetChestByType(type);
  return chest ? chest->ChestObj() : std::string();
}

void IconChestsData::Fields(Archive& archive) { archive("_iconChests", _iconChests); }
