/*
 * Puts reward objects on the city map and hands each one over when it is reached. CreateLoadedPOI
 * shows the saved points again, then makes new ones through CreateNextPOI, which picks a reward
 * set, finds a cell, places the object and only then saves it. Both go through Place, which wires
 * the callbacks and records the object in _currentMapRewards. A reached object comes back through
 * OnRewardCollected, which drops that record and passes it to the owner's callback. The index
 * given to a point ties the map object to its saved entry.
 */
#include "features/rescue/point_of_interest_controller.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/rewards/map_reward_currency.h"
#include "city/rewards/map_rewards.h"
#include "city/sheets/city_records.h"
#include "city/world/city.h"
#include "core/messages/meta_messages.h"
#include "core/tuning/icon_tables.h"
#include "engine/async/broker.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "features/rescue/rescue_stick_men_data.h"
#include "features/rescue/rescue_stick_men_feature.h"

using Halvex::Data::Remote::Config::Model::RCM_PointOfInterestRewards;

namespace {

// The templates of the tuning's tables, or the plain gift where a table names none.
std::string OrGift(const std::string& key) {
  return key.empty() ? CityBuilder::MapRewardCurrency::kTemplate : key;
}

CityBuilder::MapRewardDef DefinitionOf(const std::string& templateKey) {
  CityBuilder::MapRewardDef def;
  def.Template = templateKey;
  return def;
}

}  // namespace

PointOfInterestController::PointOfInterestController(const IconRewardsData& icons,
                                                     const IconChestsData& chests, const Settings* settings,
                                                     RescueStickMenData& data,
                                                     CollectedCallback onRewardCollected,
                                                     RescueStickmenTracking& tracking)
    : _iconsData(icons),
      _iconChestsData(chests),
      _settings(settings),
      _data(data),
      _onRewardCollected(std::move(onRewardCollected)),
      _tracking(tracking) {}

int PointOfInterestController::PredefinedCount() const {
  return _settings ? static_cast<int>(_settings->predefinedRewards.size()) : 0;
}

void PointOfInterestController::CreateLoadedPOI(CityBuilder::CityController& controller) {
  _cityController = controller;
  // Entries from an earlier load would otherwise stay beside the new ones. With null settings the
  // list ends up empty and the saved points are left untouched.
  _currentMapRewards.clear();
  if (!_settings) return;
  int placed = 0;
  for (const PointOfInterestData& point : _data.PointsOfInterest()) {
    if (point.Claimed()) continue;
    ChestSettings::ChestType chestType = ChestSettings::ChestType::None;
    // The template is worked out anew from the saved rewards and chest name, so a changed icon
    // table also applies to points saved before.
    const std::string templateKey = GetMapReward(point.Rewards(), point.ChestType(), chestType);
    // One whose cell has been built over stays saved, but is not shown.
    if (Place(controller, templateKey, point.Position(), point.Rewards(), chestType, point.Index())) ++placed;
  }
  // Only points that were placed count against the limit: with maxRewardsAmount 4 and two placed,
  // this runs for slots 2 and 3. New points must wait until the loop above has ended, because
  // AddPointOfInterest replaces the list it walks.
  for (int slot = placed; slot < _settings->maxRewardsAmount; ++slot) {
    if (!_data.Expired()) continue;
    CreateNextPOI(controller);
    // Moves on to the next timer without changing this one's expiry time.
    _data.UpdateTimerIndex();
  }
}

void PointOfInterestController::CreateNextPOI(CityBuilder::CityController& controller) {
  _cityController = controller;
  bool isRandom = false;
  const RewardSet* set = GetNextPoi(isRandom);
  if (!set) return;
  const std::vector<RewardDefinition> rewards = RewardDefinition::CreateRewards(set->rewards);
  if (rewards.empty() &&
      RewardDefinition::GetChestTypeFromName(set->chestType) == ChestSettings::ChestType::None)
    return;
  ChestSettings::ChestType chestType = ChestSettings::ChestType::None;
  const std::string templateKey = GetMapReward(rewards, set->chestType, chestType);
  const CityBuilder::MapRewardDefPositionRule rule{GetRuleDistance(isRandom, *set), GetRuleDirection(*set)};
  const std::optional<Vec3Int> position = rule.GetPosition(controller.GetCity(), {1, 0, 1});
  if (!position) return;
  // Read before AddPointOfInterest raises the counter, so the map object and the saved point share
  // the number: at 3, both carry 3 and the counter then becomes 4.
  const int index = _data.PointOfInterestIndex();
  // If placing fails, nothing is saved and the counter stays put, so the next call starts from the
  // same index.
  if (!Place(controller, templateKey, *position, rewards, chestType, index)) return;
  _data.AddPointOfInterest(rewards, set->chestType, *position);
  // A set can hold just a chest, in which case a default reward is tracked beside the chest type.
  _tracking.TrackRewardCreated(chestType, rewards.empty() ? RewardDefinition() : rewards.front(), *position);
}

Ref<CityBuilder::MapReward> PointOfInterestController::Place(CityBuilder::CityController& controller,
                                                             const std::string& templateKey, Vec3Int cell,
                                                             const std::vector<RewardDefinition>& rewards,
                                                             ChestSettings::ChestType chestType, int index) {
  const Ref<CityBuilder::MapReward> reward =
      controller.MapsRewards().AddReward(DefinitionOf(templateKey), cell);
  if (!reward) return nullptr;
  // This callback and the arrow's both capture this, so the controller must outlive the rewards it
  // has placed.
  reward->Init([this](Ref<CityBuilder::MapReward> reached, Action finish) {
    OnRewardCollected(reached, std::move(finish));
  });
  // A template of another kind gets no sprite or arrow callback, but is still recorded and can be
  // collected.
  if (const Ref<CityBuilder::MapRewardCurrency> currency = reward.As<CityBuilder::MapRewardCurrency>()) {
    bool isInfinite = false;
    const Sprite sprite = GetMapSprite(rewards, chestType, isInfinite);
    currency->Init(controller, sprite, isInfinite,
                   [this](Ref<CityBuilder::MapReward> target) { OnArrowHelperClicked(target); });
  }
  _currentMapRewards.push_back({index, reward, rewards, chestType});
  return reward;
}

void PointOfInterestController::OnRewardCollected(Ref<CityBuilder::MapReward> mapReward, Action finish) {
  const auto found = std::ranges::find(_currentMapRewards, mapReward, &MapRewardNIndex::MapReward);
  // An object that is not in the list, such as one reported a second time, still gets its finish
  // called, so the caller is not left waiting.
  if (found == _currentMapRewards.end()) return CallIfSet(finish);
  // Copied because erase invalidates found, while the callback still needs the index, rewards and
  // chest type.
  const MapRewardNIndex entry = *found;
  _currentMapRewards.erase(found);
  if (mapReward) {
    mapReward->Destroy();
    mapReward->GetNode().Destroy();
  }
  // The callback takes over finish and decides when to call it. The saved point is not claimed
  // here; entry.MapRewardIndex is the number ClaimPointOfInterest looks for.
  CallIfSet(_onRewardCollected, entry, std::move(finish));
  broker::Publish(GlobalGameMessages::PointOfInterestClaimedMessage{});
}

const PointOfInterestController::RewardSet* PointOfInterestController::GetNextPoi(bool& isRandom) const {
  isRandom = false;
  if (!_settings) return nullptr;
  const int index = _data.PointOfInterestIndex();
  // With three predefined sets, indices 0, 1 and 2 take them in order, and from 3 on a set is
  // picked at random.
  if (index >= 0 && index < PredefinedCount()) return _settings->predefinedRewards[index];
  isRandom = true;
  if (_settings->randomRewards.empty()) return nullptr;
  return rng::Pick(_settings->randomRewards);
}

int PointOfInterestController::GetRuleDistance(bool isRandom, const RewardSet& set) const {
  if (!isRandom) return set.ruleDistance;
  const std::vector<int>& range = _settings->ruleRandomDistance;
  // A range without both ends falls back to the set's own distance. _settings is not checked here,
  // so a random set must have come from GetNextPoi, which returns none without settings.
  if (range.size() < 2) return set.ruleDistance;
  return rng::Range(range[0], range[1]);
}

Vec3Int PointOfInterestController::GetRuleDirection(const RewardSet& set) {
  // The two values are x and z: {1, -1} becomes (1, 0, -1). Fewer than two give the zero vector.
  if (set.ruleDirection.size() < 2) return Vec3Int(0);
  return {set.ruleDirection[0], 0, set.ruleDirection[1]};
}

std::string PointOfInterestController::GetMapReward(const std::vector<RewardDefinition>& rewards,
                                                    const std::string& chestName,
                                                    ChestSettings::ChestType& chestType) const {
  chestType = RewardDefinition::GetChestTypeFromName(chestName);
  // A chest wins over the rewards here and in GetMapSprite, so the template and the sprite agree
  // when a set holds both.
  if (chestType != ChestSettings::ChestType::None) {
    const IconChestData* chest = _iconChestsData.GetChestByType(chestType);
    return OrGift(chest ? chest->MapReward3dObj() : "");
  }
  // The first reward alone decides the look; the others still travel in the recorded entry.
  const IconRewardData* icon =
      rewards.empty() ? nullptr : _iconsData.GetIconRewardByType(rewards.front().Type);
  return OrGift(icon ? icon->MapReward3dObj() : "");
}

Sprite PointOfInterestController::GetMapSprite(const std::vector<RewardDefinition>& rewards,
                                               ChestSettings::ChestType chestType, bool& isInfinite) const {
  isInfinite = false;
  if (chestType != ChestSettings::ChestType::None) return _iconChestsData.GetChestIconByType(chestType);
  if (rewards.empty()) return {};
  isInfinite = RewardDefinition::IsInfiniteReward(rewards.front().Type);
  return _iconsData.GetIconByType(rewards.front().Type);
}

void PointOfInterestController::OnArrowHelperClicked(Ref<CityBuilder::MapReward> reward) {
  if (reward && _cityController)
    _cityController->GetCamera().SetFocus(reward->GetNode().Position(), CityBuilder::CityCamera::kDefaultZoom,
                                          true);
}
