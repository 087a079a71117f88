#include <gmock/gmock.h>

#include "city/controller/city_controller.h"

#include "core/loading/game_loading_system.h"
#include "core/player/player_data.h"
#include "core/utils/layers.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/batch.h"
#include "engine/render/render.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "level/controller/gameplay_state.h"
#include "online/backend/nakama_server_system.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"

namespace {

using Loading = GameTest;

// The disk, noting the frame in which each file was synced.
class SyncsByFrame : public FileSystem {
 public:
  void Sync(const Path& path) override {
    syncs.emplace_back(frame::Count(), path.filename().string());
    FileSystem::Sync(path);
  }
  bool SyncedIn(int64_t frame, std::string_view name) const {
    return std::ranges::any_of(
        syncs, [&](const auto& sync) { return sync.first == frame && sync.second.starts_with(name); });
  }

  std::vector<std::pair<int64_t, std::string>> syncs;
};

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
// there and drawn, so that its first pictures, which make the driver build code, are never in sight. From the
// popup's going until the cover hides it, the town is not drawn anew, and the level is once it lifts.
TEST_F(Loading, TheCoverLiftsFromALevelOnlyOnceItIsMadeAndDrawn) {
  playtestOptions.render = true;
  BootAtLevel(12);
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("tap Play");
  const auto covered = [] {
    return std::ranges::any_of(Camera::All(), [](const Ref<Camera>& camera) { return camera->covers; });
  };
  const auto townHeld = [] { return UiPackage::UiSystem::Instance()->GetCamera()->comesOver; };
  GetPlaytest().RunUntil(townHeld, "the town held");
  GetPlaytest().RunUntil(covered, "the cover");
  const render::BatchDrawer& drawer = Global<render::BatchDrawer>();
  int firstDrawsInSight = 0;
  while (covered()) GetPlaytest().Step();
  EXPECT_NE(GameplayStateVariable::Current(), GameplayState::None) << "the level is made";
  EXPECT_FALSE(townHeld());
  for (int frame = 0; frame < 3; ++frame) {
    firstDrawsInSight += drawer.firstDraws;
    GetPlaytest().Step();
  }
  EXPECT_EQ(firstDrawsInSight, 0);
}

// What the way into a level changed, such as the life it took, is on the disk by the time the cover lifts,
// even just after the start, whose first saves wait a moment: no frame in sight waits for the disk for it.
TEST_F(Loading, TheCoverLiftsFromALevelOnlyOnceWhatItsEntryChangedIsWritten) {
  playtestOptions.render = true;
  BootAtLevel(12);
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("tap Play");
  const auto covered = [] {
    return std::ranges::any_of(Camera::All(), [](const Ref<Camera>& camera) { return camera->covers; });
  };
  GetPlaytest().RunUntil(covered, "the cover");
  while (covered()) GetPlaytest().Step();
  EXPECT_NE(GameplayStateVariable::Current(), GameplayState::None) << "the level is made";
  EXPECT_FALSE(PlayerData::Current().IsDirty());
}

// The frames that build the town and take it apart have enough to do: those who wait for the town hear of it
// in the frame after the one that builds it, the town, kept in the preferences, is written in the frame after
// that, and on the way to a level in a frame before the one that takes it apart, all under the cover.
TEST_F(Loading, TheTownIsWrittenInFramesOfItsOwnUnderTheCover) {
  playtestOptions.render = true;
  const auto disk = std::make_shared<SyncsByFrame>();
  diskAtLaunch = disk;
  BootAtLevel(12);
  int64_t built = -1, announced = -1;
  const Subscription notingTheBuild = scenes::Loaded().Subscribe([&](const std::string& name) {
    if (name == Scenes::CITY) built = frame::Count();
  });
  const Subscription noting =
      CityBuilder::CityController::OnLoaded().Subscribe([&] { announced = frame::Count(); });
  GameLoadingSystem& loading = Service<GameLoadingSystem>();
  loading.SetNeedsToReload();
  loading.ReloadGameIfNeeded(InitialState::Meta, nullptr);
  RunSeconds(2);
  ASSERT_GT(built, 0);
  EXPECT_EQ(announced, built + 1);
  EXPECT_FALSE(disk->SyncedIn(built, "preferences.json"));
  EXPECT_FALSE(disk->SyncedIn(announced, "preferences.json"));
  EXPECT_TRUE(disk->SyncedIn(announced + 1, "preferences.json"));

  int64_t takenApart = -1;
  const Subscription notingTheEnd = scenes::Unloaded().Subscribe([&](const std::string& name) {
    if (name == Scenes::CITY) takenApart = frame::Count();
  });
  PassTownGreetings();
  scenes::Find<CityBuilder::CityController>()->BuildRandom();
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("tap Play");
  Play("until state Playing");
  ASSERT_GT(takenApart, 0);
  EXPECT_FALSE(disk->SyncedIn(takenApart, "preferences.json"));
  EXPECT_TRUE(disk->SyncedIn(takenApart - 1, "preferences.json"));
  diskAtLaunch = nullptr;
}

// Under the cover what stands still in the town goes into its camera's kept picture a part a frame, and the
// cover waits for the view's part of it: else the first frame in sight would draw all of that into the
// picture at once, besides the town. The picture's margin may follow in the frames in sight.
TEST_F(Loading, TheCoverLiftsFromTheTownOnlyOnceItsStillPictureIsWhole) {
  playtestOptions.render = true;
  BootAtLevel(41);
  // A town big enough to be kept.
  for (int building = 0; building < 40; ++building)
    scenes::Find<CityBuilder::CityController>()->BuildRandom();
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("tap Play");
  Play("until state Playing");
  Play("key escape");
  Play("until screen RetryQuitLevelPopup");
  Play("tap Quit");
  const auto covered = [] {
    return std::ranges::any_of(Camera::All(), [](const Ref<Camera>& camera) { return camera->covers; });
  };
  GetPlaytest().RunUntil(covered, "the cover");
  GetPlaytest().RunUntil([] { return scenes::IsLoaded(Scenes::CITY); }, "the town");
  while (covered()) GetPlaytest().Step();
  const int firstInSight = render::DrawCallCount();
  int following = 0;
  for (int frame = 0; frame < 4; ++frame) {
    GetPlaytest().Step();
    following = std::max(following, render::DrawCallCount());
  }
  EXPECT_LE(firstInSight, following + 2);
}

// A reload, such as after an account merge, builds the town anew under its cover: the cover waits for the
// rebuilt town's kept picture as it does on the way back from a level.
TEST_F(Loading, TheCoverLiftsFromAReloadedTownOnlyOnceItsStillPictureIsWhole) {
  playtestOptions.render = true;
  BootAtLevel(41);
  for (int building = 0; building < 40; ++building)
    scenes::Find<CityBuilder::CityController>()->BuildRandom();
  Play("wait 1");
  GameLoadingSystem& loading = Service<GameLoadingSystem>();
  loading.SetNeedsToReload();
  loading.ReloadGameIfNeeded(InitialState::Meta, nullptr);
  const auto covered = [] {
    return std::ranges::any_of(Camera::All(), [](const Ref<Camera>& camera) { return camera->covers; });
  };
  GetPlaytest().RunUntil(covered, "the cover");
  while (covered()) GetPlaytest().Step();
  ASSERT_TRUE(scenes::IsLoaded(Scenes::CITY)) << "the cover lifted before the town was built";
  const int firstInSight = render::DrawCallCount();
  GetPlaytest().Step();
  EXPECT_LE(firstInSight, render::DrawCallCount() + 2);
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
