/*
 * Answers questions about the building catalogue and draws the rewards for placing special and
 * premium buildings. Lookups by id hand out pointers into the catalogue's own list, and the random
 * and filtered queries build on them, so that list must not change while such pointers are held.
 * Catalogue data is read through the archive, whereas selection flags, chances and rewards are set
 * at run time. A reward goes from text to a type and bounds once, and is drawn afresh at each
 * request.
 */
#include "city/state/building_settings.h"

#include <charconv>

#include "city/art/portrait.h"
#include "core/player/player_data.h"
#include "core/utils/list_extensions.h"
#include "engine/data/archive.h"

// Premium counts as special too, so the stash's special count includes both.
bool BuildingDefinition::IsSpecialBuilding() const {
  using CityBuilder::Data::EBuildingType;
  return _type == EBuildingType::Special || _type == EBuildingType::Premium;
}

Sprite BuildingDefinition::SpriteAsset() const {
  // The result is kept for later calls; an empty sprite is not, and is asked for again next time.
  if (!_spriteAsset) {
    _spriteAsset = _spriteAssetKey.empty() ? CityBuilder::art::TakePortrait(_buildingAsset)
                                           : Sprite::Find(_spriteAssetKey);
  }
  return _spriteAsset;
}

Sprite BuildingDefinition::SpriteSeasonPassAsset() const {
  if (!_spriteSeasonPassAsset) {
    _spriteSeasonPassAsset = _spriteSeasonPassAssetKey.empty()
                                 ? CityBuilder::art::TakeSeasonPassPortrait(_buildingAsset)
                                 : Sprite::Find(_spriteSeasonPassAssetKey);
  }
  return _spriteSeasonPassAsset;
}

// The sprite keys are archived but the cached sprites are not; those are made on demand.
void BuildingDefinition::Fields(Archive& archive) {
  archive("id", _id);
  archive("group", _group);
  archive("type", _type);
  archive("buildingKeyName", _buildingKeyName);
  archive("size", _size);
  archive("arrowHeight", _arrowHeight);
  archive("spriteAsset", _spriteAssetKey);
  archive("spriteSeasonPassAsset", _spriteSeasonPassAssetKey);
  archive("buildingAsset", _buildingAsset);
  archive("houseCharacter", _houseCharacter);
}

namespace CityBuilder::Data {
namespace {

using ListExtensions::GetRandomObject;

std::optional<int> ParseInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" parses, while "12a", an empty text, "+5" and a value
  // too large for int give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int ParseAmount(std::string_view text) {
  if (const std::optional<int> amount = ParseInteger(text)) return *amount;
  throw DataError(fmt::format("\"{}\" is not the amount of a placement reward", text));
}

ERewardType RewardOf(Boosters::BoosterTypes booster) {
  using enum Boosters::BoosterTypes;
  switch (booster) {
    case HAMMER: return ERewardType::BoosterHammer;
    case HORIZONTAL_LINE_BLAST: return ERewardType::BoosterHorizontalLineBlast;
    case VERTICAL_LINE_BLAST: return ERewardType::BoosterVerticalLineBlast;
    case MAGIC_WAND: return ERewardType::BoosterMagicWand;
    // None tells RandomReward to drop the entry and try another.
    default: return ERewardType::None;
  }
}

// Takes the list by value because entries that yield nothing are erased from it. Each failed round
// removes one, so the loop ends. With a booster entry and a coin entry and no booster unlocked,
// drawing the booster removes it and the coins are paid next.
std::optional<RewardDefinition> RandomReward(BuildingPlacementRewards::List entries) {
  while (!entries.empty()) {
    // The upper bound is excluded, so the index stays within the list.
    const auto entry = entries.begin() + rng::Range(0, static_cast<int>(entries.size()));
    const RewardDefinition reward = entry->GetReward(PlayerData::Current().GetBoosterInventory());
    if (reward.Type != ERewardType::None) return reward;
    entries.erase(entry);
  }
  return std::nullopt;
}

}  // namespace

BuildingPlacementReward::BuildingPlacementReward(std::string_view type, std::string_view min,
                                                 std::string_view max)
    : _amount(ParseAmount(min), ParseAmount(max)) {
  // Any type that matches neither name keeps the default, Coins.
  if (type == "Boosters") _type = EType::Boosters;
  if (type == "UpBoosters") _type = EType::UpBoosters;
}

RewardDefinition BuildingPlacementReward::GetReward(const BoosterInventory& boosters) const {
  const ERewardType type = DrawType(boosters);
  // "Coins:10-20" is held as 10 and 20 and pays from 10 to 19.
  return {type, rng::Range(_amount.x, _amount.y)};
}

ERewardType BuildingPlacementReward::DrawType(const BoosterInventory& boosters) const {
  using enum ERewardType;
  if (_type == EType::Coins) return Coins;
  if (_type == EType::Boosters) return RewardOf(GetRandomObject(boosters.GetUnlockedBoosters()));
  // Reached only for UpBoosters, since the other two types have returned.
  return GetRandomObject<ERewardType>({InfinitePreLevelBoosterDynamite, InfinitePreLevelBoosterFirework,
                                       InfinitePreLevelBoosterStar, InfinitePreLevelBoosterSuperStar});
}

void BuildingPlacementRewards::SetRewards(List defaultRewards, List specialRewards, List premiumRewards) {
  _defaultRewards = std::move(defaultRewards);
  _specialRewards = std::move(specialRewards);
  _premiumRewards = std::move(premiumRewards);
}

// The type's own list is tried first. The default list serves when that one is empty or all its
// entries yield None; other building types pay nothing.
std::optional<RewardDefinition> BuildingPlacementRewards::GetReward(EBuildingType type) const {
  if (type != EBuildingType::Special && type != EBuildingType::Premium) return std::nullopt;
  const auto reward = RandomReward(type == EBuildingType::Special ? _specialRewards : _premiumRewards);
  return reward ? reward : RandomReward(_defaultRewards);
}

const BuildingDefinition* BuildingSettings::FindBuilding(int id) const {
  const auto found = std::ranges::find(_allBuildings, id, &BuildingDefinition::ID);
  // Points at the catalogue's own entry, not at a copy, so it would dangle if the vector were
  // reallocated.
  if (found != _allBuildings.end()) return &*found;
  logging::Error("Building id {0} not registered", id);
  return nullptr;
}

const BuildingDefinition* BuildingSettings::FindBuildingByName(std::string_view name) const {
  // "12_House" gives 12. Without an underscore the whole name is parsed, so "12" works as well,
  // and "House_12" gives null.
  const std::optional<int> id = ParseInteger(name.substr(0, name.find('_')));
  return id ? FindBuilding(*id) : nullptr;
}

// Searches the whole catalogue, including buildings that are not listed as selectable.
const BuildingDefinition* BuildingSettings::FindRandomBasicBuilding() const {
  BuildingList basic;
  for (const BuildingDefinition& building : _allBuildings) {
    if (building.Type() == EBuildingType::Basic) basic.push_back(&building);
  }
  return GetRandomObject(basic);
}

const BuildingDefinition* BuildingSettings::GetRandomBuilding() const {
  return GetRandomObject(FindAll(_selectableBuildings));
}

// The result has one slot per requested building, even when candidates run out. Asking for 3 from
// groups 1, 1 and 2 gives one building of each group and then a null.
BuildingList BuildingSettings::GetRandomSelectableBuildingsByType(EBuildingType type, int amount) const {
  BuildingList candidates = SelectableOfType(type);
  BuildingList picks;
  for (int i = 0; i < amount; ++i) {
    const BuildingDefinition* pick = picks.emplace_back(GetRandomObject(candidates));
    // Removes the pick along with the rest of its group. When the pick is null the candidates are
    // already empty, so the null is not dereferenced.
    std::erase_if(candidates,
                  [pick](const BuildingDefinition* other) { return other->Group() == pick->Group(); });
  }
  return picks;
}

BuildingList BuildingSettings::GetSelectableBuildingsFromSizeAndType(Vec3Int size, EBuildingType type) const {
  BuildingList buildings = SelectableOfType(type);
  std::erase_if(buildings, [size](const BuildingDefinition* building) {
    const Vec3Int own = building->Size();
    // Ordering both sides makes a 2 by 3 footprint match 3 by 2; the height y is ignored.
    return std::minmax(own.x, own.z) != std::minmax(size.x, size.z);
  });
  return buildings;
}

bool BuildingSettings::ShouldAddPremiumBuilding(int buildings) const {
  // With a value of 5, 4 buildings built make the next one the fifth, hence premium. Zero turns
  // the rule off and must be tested before the remainder. The wider type keeps the addition from
  // overflowing.
  return NextPremium || (_buildingsForPremium != 0 && (int64_t{buildings} + 1) % _buildingsForPremium == 0);
}

void BuildingSettings::SetBuildingChance(EBuildingType type, float percent) {
  const auto known = std::ranges::find(_buildingChances, type, &BuildingChances::value_type::first);
  if (known == _buildingChances.end()) {
    _buildingChances.emplace_back(type, percent);
  } else {
    // Updated in place, so a type keeps its position in the order and has one entry only.
    known->second = percent;
  }
}

// Ids that the catalogue lacks are skipped, so the result may be shorter than the list; order and
// repeats are kept.
BuildingList BuildingSettings::FindAll(const std::vector<int>& ids) const {
  BuildingList buildings;
  for (const int id : ids) {
    if (const BuildingDefinition* building = FindBuilding(id)) buildings.push_back(building);
  }
  return buildings;
}

BuildingList BuildingSettings::SelectableOfType(EBuildingType type) const {
  BuildingList buildings = FindAll(_selectableBuildings);
  std::erase_if(buildings, [type](const BuildingDefinition* building) { return building->Type() != type; });
  return buildings;
}

// The public flags, chances and placement rewards are not archived.
void BuildingSettings::Fields(Archive& archive) {
  archive("main", _main);
  archive("allBuildings", _allBuildings);
  archive("selectableBuildings", _selectableBuildings);
  archive("specialBuildingsPreSeasonPass", _specialBuildingsPreSeasonPass);
  archive("buildingsForPremium", _buildingsForPremium);
}

}  // namespace CityBuilder::Data
