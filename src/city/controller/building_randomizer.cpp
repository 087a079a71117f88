/*
 * Draws the buildings offered to the player and keeps the offer stable. The public requests for
 * choices first look for a pending offer in the state and return it; otherwise they draw
 * definitions and pass them through MakeOffer, which attaches rewards and stores the result.
 * Asking again therefore does not reroll, until the state's choices are reset. Special buildings
 * are drawn apart from this and are not stored.
 */
#include "city/controller/building_randomizer.h"

#include "city/state/city_settings.h"
#include "core/utils/list_extensions.h"

namespace CityBuilder {
namespace {

using Data::BuildingList;
using Data::EBuildingType;

constexpr int kChoicesWithSelection = 3;

}  // namespace

BuildingChoices BuildingRandomizer::GetCurrentChoices() {
  if (BuildingChoices pending = PendingOffer(); !pending.empty()) return pending;
  if (!_settings.EnableSelection) return MakeOffer({GetRandom1x1Building()});
  BuildingList buildings = GetBuildingDefinitionsByChance(kChoicesWithSelection);
  // Chances that sum to less than 100 may leave no slot at all.
  if (buildings.empty()) buildings.push_back(nullptr);
  return MakeOffer(buildings);
}

BuildingChoices BuildingRandomizer::GetTutorialChoices() {
  if (BuildingChoices pending = PendingOffer(); !pending.empty()) return pending;
  const int amount = _settings.EnableSelection ? kChoicesWithSelection : 1;
  return MakeOffer(_settings.GetRandomSelectableBuildingsByType(EBuildingType::Basic, amount));
}

BuildingChoices BuildingRandomizer::GetChoicesForBuilding(int id) {
  if (BuildingChoices pending = PendingOffer(); !pending.empty()) return pending;
  return MakeOffer({_settings.FindBuilding(id)});
}

const BuildingDefinition* BuildingRandomizer::GetSpecialBuilding(const Data::SpecialBuilding& kind) const {
  const BuildingList candidates =
      _settings.GetSelectableBuildingsFromSizeAndType(kind.size, EBuildingType::Special);
  // Leaves out the group built last, so that the draw varies from one building to the next.
  return ListExtensions::GetRandomObject(RemoveLastInState(candidates));
}

BuildingChoices BuildingRandomizer::PendingOffer() const {
  BuildingChoices choices = _state.GetCurrentChoices(_settings).value_or(BuildingChoices());
  for (BuildingPlacementInfo& choice : choices) {
    // The stored building could not be found in the catalogue, so a basic one takes its slot,
    // without the reward.
    if (!choice.Definition) choice = {_settings.FindRandomBasicBuilding(), std::nullopt};
  }
  return choices;
}

BuildingChoices BuildingRandomizer::MakeOffer(const BuildingList& buildings) {
  BuildingChoices choices;
  for (const BuildingDefinition* building : buildings) {
    BuildingPlacementInfo& choice = choices.emplace_back();
    choice.Definition = building ? building : _settings.FindRandomBasicBuilding();
    // Tests the drawn building, not the choice's definition: one that merely stands in for a null
    // earns no reward.
    if (building && _settings.EnableBuildingRewards) {
      choice.Reward = _settings.GetBuildingPlacementRewards().GetReward(building->Type());
    }
  }
  _state.SetCurrentChoices(choices);
  return choices;
}

BuildingList BuildingRandomizer::GetBuildingDefinitionsByChance(int amount) {
  BuildingList buildings;
  if (_settings.ShouldAddPremiumBuilding(_state.BuildingsBySelection())) {
    buildings = _settings.GetRandomSelectableBuildingsByType(EBuildingType::Premium, 1);
    _settings.NextPremium = false;
    // The premium building uses up a slot: of three, two are left to chance.
    --amount;
  }
  for (const auto& [type, count] : GetBuildingAmountsByChance(amount)) {
    std::ranges::copy(_settings.GetRandomSelectableBuildingsByType(type, count),
                      std::back_inserter(buildings));
  }
  return buildings;
}

// The types come in the order in which the draws first hit them.
BuildingRandomizer::TypeCounts BuildingRandomizer::GetBuildingAmountsByChance(int amount) const {
  TypeCounts counts;
  for (int slot = 0; slot < amount; ++slot) {
    // Takes the chances off the roll until it falls below zero. With chances of 60 and 30, a roll
    // of 75 leaves 15, then -15, and picks the second type; a roll of 95 leaves 5 and the slot
    // stays empty.
    auto roll = static_cast<float>(rng::Range(0, 100));
    for (const auto& [type, chance] : _settings.BuildingChancesByType()) {
      roll -= chance;
      if (roll >= 0) continue;
      auto entry = std::ranges::find(counts, type, &TypeCounts::value_type::first);
      if (entry == counts.end()) entry = counts.insert(entry, {type, 0});
      ++entry->second;
      break;
    }
  }
  return counts;
}

const BuildingDefinition* BuildingRandomizer::GetRandom1x1Building() const {
  const BuildingList small = _settings.GetSelectableBuildingsFromSizeAndType({1, 0, 1}, EBuildingType::Basic);
  return ListExtensions::GetRandomObject(RemoveLastInState(small));
}

// Drops the group that was built last of those among the candidates.
BuildingList BuildingRandomizer::RemoveLastInState(BuildingList candidates) const {
  if (candidates.size() <= 1) return candidates;
  // Goes from the newest building to the oldest and stops at the first whose group is among the
  // candidates. With candidates of groups A and B and a town built in the order A, B, C, group C
  // matches nothing, B is dropped and A remains. The result is empty if the candidates all share
  // that group.
  for (auto placed = _state.Buildings().rbegin(); placed != _state.Buildings().rend(); ++placed) {
    const BuildingDefinition* latest = _settings.FindBuilding(placed->id);
    if (!latest) continue;
    const auto sameGroup = [latest](const BuildingDefinition* other) {
      return other->Group() == latest->Group();
    };
    if (std::erase_if(candidates, sameGroup) > 0) break;
  }
  return candidates;
}

}  // namespace CityBuilder
