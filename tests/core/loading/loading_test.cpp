#include <gmock/gmock.h>

#include "core/loading/game_loading_system.h"
#include "core/utils/layers.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/batch.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "level/controller/gameplay_state.h"
#include "online/backend/nakama_server_system.h"
#include "ui/loading/reloading_view.h"

namespace {

using Loading = GameTest;

TEST_F(Loading, TheScenesComeInOrderWithoutWaitingOutTheCohort) {
  Launch();
  std::vector<std::string> loaded;
  const Subscription noting =
      scenes::Loaded().Subscribe([&](const std::string& name) { loaded.push_back(name); });
  Play("until booted");
  EXPECT_THAT(loaded, testing::ElementsAre(Scenes::QEL_BASE, Scenes::QEL_MAIN));
  EXPECT_LT(frame::Time(), 0.5);
  EXPECT_EQ(Service<GameLoadingSystem>().GetInitialState(), InitialState::Gameplay);

  BootAtLevel(2);
  EXPECT_EQ(Service<GameLoadingSystem>().GetInitialState(), InitialState::Meta);
}

TEST_F(Loading, AReloadWaitsForItsTurnButAnAccountMergeDoesNot) {
  BootAtLevel(2);
  RunSeconds(2);
  GameLoadingSystem& loading = Service<GameLoadingSystem>();
  int reloads = 0;
  int calledBack = 0;
  const Subscription counting =
      scenes::Loaded().Subscribe([&](const std::string& name) { reloads += name == Scenes::QEL_MAIN; });
  const auto changeState = [&] {
    loading.ReloadGameIfNeeded(InitialState::Meta, [&] { ++calledBack; });
    RunSeconds(2);
  };

  loading.SetNeedsToReload();
  changeState();
  EXPECT_EQ(std::pair(reloads, calledBack), std::pair(1, 0));
  changeState();
  EXPECT_EQ(std::pair(reloads, calledBack), std::pair(1, 1));
  Service<NakamaServerSystem>().OnAccountMerged().Fire(Halvex::Nakama::Server::AccountMergeOption::KeepOther);
  RunSeconds(2);
  EXPECT_EQ(reloads, 2);
}

// The town hides the loading view a moment after it has loaded; a reload asked for in that moment, as when
// the server's bigger town arrives, covers the screen again and goes on rather than wait forever.
TEST_F(Loading, AReloadAskedForWhileTheLoadingViewIsOnItsWayOutComes) {
  BootAtLevel(2);
  RunSeconds(2);
  GameLoadingSystem& loading = Service<GameLoadingSystem>();
  int reloads = 0;
  const Subscription counting =
      scenes::Loaded().Subscribe([&](const std::string& name) { reloads += name == Scenes::QEL_MAIN; });

  ReloadingView::Hide(nullptr, false, 0.1f);
  loading.SetNeedsToReload();
  loading.ReloadGameIfNeeded(InitialState::Meta, nullptr);
  RunSeconds(2);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(ReloadingView::IsCovering());
}

// A level entered by Play is made over several frames under the loading cover, which lifts once the level is
// there and drawn, so that its first pictures, which make the driver build code, are never in sight.
TEST_F(Loading, TheCoverLiftsFromALevelOnlyOnceItIsMadeAndDrawn) {
  playtestOptions.render = true;
  BootAtLevel(12);
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("tap Play");
  const auto covered = [] {
    return std::ranges::any_of(Camera::All(), [](const Ref<Camera>& camera) { return camera->covers; });
  };
  GetPlaytest().RunUntil(covered, "the cover");
  const render::BatchDrawer& drawer = Global<render::BatchDrawer>();
  int firstDrawsInSight = 0;
  while (covered()) GetPlaytest().Step();
  EXPECT_NE(GameplayStateVariable::Current(), GameplayState::None) << "the level is made";
  for (int frame = 0; frame < 3; ++frame) {
    firstDrawsInSight += drawer.firstDraws;
    GetPlaytest().Step();
  }
  EXPECT_EQ(firstDrawsInSight, 0);
}

TEST_F(Loading, AFileThatCannotBeReadEndsTheProgramAndIsNamed) {
  for (const char* name :
       {"tuning/GameData.json", "tuning/CoinTransactions.json", "RemoteConfigModel/Data/Reward.json"}) {
    files::Write(AssetFolder() / name, "{");
    Launch();
    EXPECT_THROW(Play("until booted"), CommandError);
    EXPECT_THAT(GetEngine().Failure().value_or(""),
                testing::HasSubstr(files::Path(name).filename().string()));
    logging::ForgetFaults();
    files::Remove(AssetFolder() / name);
  }
}

}  // namespace
