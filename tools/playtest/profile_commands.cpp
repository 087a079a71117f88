#include "board/boosters/booster_types.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "engine/scene/scenes.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"

namespace {

using PreLevelBoosterType = PreLevelBoosterDef::PreLevelBoosterType;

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

}  // namespace

void AddProfileCommands(Playtest& playtest) {
  playtest.AddCondition("booted",
                        [](Arguments&) { return [] { return scenes::IsLoaded(Scenes::QEL_MAIN); }; });
  playtest.AddState(DescribeProfile);
}
