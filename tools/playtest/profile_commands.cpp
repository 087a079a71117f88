#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/layers.h"
#include "engine/scene/scenes.h"
#include "playtest/commands.h"
#include "playtest/playtest.h"

namespace {

// The profile is not there before the services are.
void DescribeProfile(Json& state) {
  if (!Orvalis::ServiceLocator::IsReady()) return;
  PlayerData& profile = PlayerData::Current();
  state.Set("level", profile.GetPlayerProgressionData().CurrentLevel());
  state.Set("coins", profile.GetCoinsData().Coins());
  state.Set("lives", profile.LivesData().Lives());
}

}  // namespace

void AddProfileCommands(Playtest& playtest) {
  playtest.AddCondition("booted",
                        [](Arguments&) { return [] { return scenes::IsLoaded(Scenes::QEL_MAIN); }; });
  playtest.AddState(DescribeProfile);
}
