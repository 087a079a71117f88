#include "city/controller/city_controller.h"
#include "city/rewards/map_rewards.h"
#include "city/stash/building_stash.h"
#include "city/state/building_definition.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "core/player/booster_types.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "desktop/desktop.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "engine/scene/scenes.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenges_system.h"
#include "features/duels/duels_feature.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/promo/promo_iap_feature.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_feature.h"
#include "live/features_system.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"

#include <set>
#include <utility>

namespace {

// The profile is not there before the services are.
void DescribeProfile(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  PlayerData& profile = PlayerData::Current();
  state.Set("level", profile.GetPlayerProgressionData().CurrentLevel());
  state.Set("coins", profile.GetCoinsData().Coins());
  state.Set("lives", profile.LivesData().Lives());
  Json& boosters = state.Set("boosters", Json::Object({}));
  for (const Boosters::BoosterTypes type : Boosters::kAllBoosterTypes)
    boosters.Set(Boosters::ToString(type), profile.GetBoosterInventory().GetBoosterQuantity(type));
  Json& preLevel = state.Set("preLevelBoosters", Json::Object({}));
  for (const PreLevelBoosterType type : {PreLevelBoosterType::Firework, PreLevelBoosterType::Dynamite,
                                         PreLevelBoosterType::Star, PreLevelBoosterType::SuperStar})
    preLevel.Set(ToString(type), profile.GetPreLevelBoostersInventory().GetBoosterAmountOfType(type));
}

// The saved buildings whose footprint takes a cell that the town hall or an earlier building holds.
int OverlappingBuildings(const CityBuilder::CityController& city) {
  const CityBuilder::Data::BuildingSettings& catalogue =
      CityBuilder::Data::CitySettings::Get().GetBuildingSettings();
  std::set<std::pair<int, int>> held;
  const auto takesFreeCells = [&held](Vec3Int start, Vec3Int size) {
    bool free = true;
    for (int x = 0; x < size.x; ++x) {
      for (int z = 0; z < size.z; ++z) free = held.insert({start.x + x, start.z + z}).second && free;
    }
    return free;
  };
  const BuildingDefinition& townHall = catalogue.Main();
  takesFreeCells(city.GetCity().GetCenterTile() - townHall.Size() / 2, townHall.Size());
  int overlapping = 0;
  for (const CityBuilder::Data::BuildingState& building : city.State().Buildings()) {
    const BuildingDefinition* definition = catalogue.FindBuilding(building.id);
    if (definition && !takesFreeCells({building.x, 0, building.z}, definition->Size())) ++overlapping;
  }
  return overlapping;
}

// The buildings placed, without the town hall, while the city is loaded; and those earned but not placed.
// With the city, the cells where its saved buildings start, those of them that overlap, the buildings that
// its scene shows (without the town hall), its people waiting at the town hall and those housed, and the
// rewards on the map that it has yet to reach, by their templates.
void DescribeCity(Json& state, const Ref<CityBuilder::CityController>& city) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const auto stash = features ? features->GetFeature<BuildingStash>() : nullptr;
  Json& described =
      state.Set("city", Json::Object({{"buildings", city ? Json(city->State().Buildings().size()) : Json()},
                                      {"stash", stash ? Json(stash->PendingCount()) : Json()}}));
  if (!city) return;
  Json cells = Json::Array();
  for (const CityBuilder::Data::BuildingState& building : city->State().Buildings())
    cells.Add(Json::Array({building.x, building.z}));
  described.Set("cells", cells);
  described.Set("overlapping", OverlappingBuildings(*city));
  const CityBuilder::City& scene = city->GetCity();
  described.Set("shown", std::ssize(scene.Buildings()) - (scene.TownHall() ? 1 : 0));
  described.Set("people", city->State().People());
  described.Set("housed", city->State().TotalHousedPeople());
  Json rewards = Json::Array();
  for (const Ref<CityBuilder::MapReward>& reward : city->MapsRewards().Waiting()) {
    if (reward) rewards.Add(std::string(reward->GetNode().Name()));
  }
  described.Set("rewards", rewards);
}

// The device's notifications that wait to fall due: the seconds each was set to wait, by its id.
void DescribeNotifications(Json& state) {
  Json& notifications = state.Set("notifications", Json::Object({}));
  for (const desktop::ScheduledNotification& scheduled : desktop::ScheduledNotifications())
    notifications.Set(scheduled.id, scheduled.delaySeconds);
}

// The pig's saved coins and its state, while the feature is listed.
void DescribePiggyBank(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const Ref<PiggyBankFeature> piggy = features ? features->GetFeature<PiggyBankFeature>() : nullptr;
  if (!piggy) return;
  const PiggyBankData& data = PlayerData::Current().GetPiggyBankData();
  state.Set("piggyBank", Json::Object({{"coins", data.Coins()},
                                       {"lost", data.CoinsLost()},
                                       {"state", int(piggy->State())},
                                       {"shown", data.CanBeShown()}}));
}

// The running promotion, the seconds it has left and those before the next, once one has started.
void DescribePromotion(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const Ref<PromoIAPFeature> promo = features ? features->GetFeature<PromoIAPFeature>() : nullptr;
  const PromoIAPData* data = promo ? promo->GetData<PromoIAPData>() : nullptr;
  if (!data || data->FirstPromotion()) return;
  state.Set("promo",
            Json::Object({{"id", data->CurrentPromoId()},
                          {"bought", data->LastPromoPurchasedId()},
                          {"left", promo->IsPromoActive() ? Json(data->GetRemainingTime()) : Json()},
                          {"next", Json(std::max<int64_t>(data->GetRemainingTimeBetweenPromos(), 0))}}));
}

// The quests claimed and the grand prize, once the event has started, and the progress of every challenge in
// the order of its save file.
void DescribeQuests(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const Ref<QuestsFeature> quests = features ? features->GetFeature<QuestsFeature>() : nullptr;
  const QuestsData* data = quests ? quests->GetData<QuestsData>() : nullptr;
  const auto challenges = Orvalis::ServiceLocator::TryGetService<ChallengesSystem>();
  if (!data || data->ExpiracyTime() < 0 || !challenges || !challenges->Data()) return;
  int claimed = 0;
  for (const auto& quest : data->GetQuests()) claimed += quest->Claimed();
  std::string progress;
  for (const auto& challenge : challenges->Data()->GetChallenges())
    progress += (progress.empty() ? "" : ",") + std::to_string(challenge->Progress());
  state.Set("quests", Json::Object({{"claimed", claimed},
                                    {"finalClaimed", data->ClaimedFinalReward()},
                                    {"left", data->GetRemainingTime()},
                                    {"progress", progress}}));
}

// The duels so far and the running one, while the feature is enabled.
void DescribeDuel(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  const auto features = Orvalis::ServiceLocator::TryGetService<FeaturesSystem>();
  const Ref<DuelsFeature> duels = features ? features->GetFeature<DuelsFeature>() : nullptr;
  const DuelsData* data = duels && duels->IsEnabled() ? duels->GetData<DuelsData>() : nullptr;
  if (!data) return;
  const IDuelsOpponent* opponent = duels->DuelsOpponent();
  state.Set("duel", Json::Object({{"running", data->IsEventHasStarted()},
                                  {"playerTurn", data->IsPlayerTurn()},
                                  {"playerTurns", data->PlayerChallengeIndex()},
                                  {"opponentTurns", opponent ? opponent->GetChallengeIndex() : 0},
                                  {"ended", data->DuelEventIndex()},
                                  {"streak", data->DuelWinStreak()}}));
}

}  // namespace

void AddProfileCommands(Playtest& playtest) {
  playtest.AddCondition("booted",
                        [](Arguments&) { return [] { return scenes::IsLoaded(Scenes::QEL_MAIN); }; });
  playtest.AddState(DescribeProfile);
  playtest.AddState(DescribePiggyBank);
  playtest.AddState(DescribeNotifications);
  playtest.AddState(DescribePromotion);
  playtest.AddState(DescribeQuests);
  playtest.AddState(DescribeDuel);
  // A city can be asked about once it has read its save.
  auto city = std::make_shared<Ref<CityBuilder::CityController>>();
  auto loaded = std::make_shared<Subscription>(CityBuilder::CityController::OnLoaded().Subscribe(
      [city](CityBuilder::CityController& loadedCity) { *city = loadedCity; }));
  playtest.AddState([city, loaded](Json& state) { DescribeCity(state, *city); });
}
