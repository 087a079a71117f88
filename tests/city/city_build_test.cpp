/*
 * Runs the city in the booted game: buildings go into the stash, build mode offers and previews
 * them, and a confirmation moves them into the city's saved state. Many tests boot again midway to
 * see what a quit leaves behind, and then have to look up the new city controller before they use
 * it. Others go around the interface and change the catalogue, the grid or the rewards directly to
 * reach rare cases. Checks compare the saved state, the stash and the world, which are three
 * separate records of the same buildings.
 */
#include <map>

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_visuals.h"
#include "city/overlays/arrow_helper.h"
#include "city/rewards/map_reward_currency.h"
#include "city/rewards/map_rewards.h"
#include "city/stash/building_stash.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "core/player/player_data.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/system/files.h"
#include "engine/ui/ui.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "look/projectiles.h"

using namespace CityBuilder;

namespace {

class CityBuildTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootAtLevel(5);
    FindCity();
  }

  // Waits for the Settings button, so it suits a city that is up and idle. A test that must catch
  // an earlier moment calls FindCityNow instead.
  void FindCity() {
    Play("until button Settings");
    FindCityNow();
  }

  // Does not wait. When no root holds a controller, the reference stays as it was, so callers that
  // poll must check it before use.
  void FindCityNow() {
    for (const Ref<Node>& root : scenes::Roots()) {
      if (const auto found = root->GetInChildren<CityController>()) city = found;
    }
  }

  // Looked up at each call rather than kept, so it also fits the game that a later Boot starts.
  static BuildingStash& Stash() { return *Service<FeaturesSystem>().GetFeature<BuildingStash>(); }

  void StartBuilding(std::initializer_list<int> ids) {
    for (const int id : ids) Stash().AddPendingBuilding(id);
    Play("wait 1");
    Play("tap Stash");
  }

  void Confirm() {
    Play("until button QuitBuild");
    Play("wait 0.5");
    Play("tap Build");
  }

  Ref<CityController> city;
};

TEST_F(CityBuildTest, PlacesTheStashInOrderDropsUnknownIdsAndSurvivesAQuit) {
  StartBuilding({0, 4711, 9});
  // 4711 is not in the catalogue and is dropped. Of the two left, 9 is the special one.
  EXPECT_EQ(Stash().SpecialBuildingsPendingCount(), 1);
  Confirm();
  Confirm();
  Boot();
  FindCity();
  ASSERT_EQ(city->State().Buildings().size(), 2u);
  EXPECT_EQ(city->State().Buildings()[1].id, 9);
  // Two buildings stand but one is counted: the special building does not come from a selection.
  EXPECT_EQ(city->State().BuildingsBySelection(), 1);
  EXPECT_EQ(Stash().PendingCount(), 0);
  EXPECT_EQ(Stash().SpecialBuildingsPendingCount(), 0);
}

// A kill leaves only what is on the disk: the city holds its new building there before the stash lets go of
// it.
// The faces that fly from a new house to the people counter stand for its newcomers: they leave it no bigger
// than a citizen looks and grow into the counter's icon. They used to start at more than its size, several
// times a citizen's height.
TEST_F(CityBuildTest, NewcomersFlyFromTheirHouseAsSmallAsACitizenAndGrowIntoTheCounter) {
  StartBuilding({0});
  Confirm();
  // Each flight's heights on the screen, frame by frame.
  std::map<const void*, std::vector<float>> flights;
  // 240 steps of 0.0167 seconds watch about four seconds, long enough for the flights to start and
  // land.
  for (int i = 0; i < 240; ++i) {
    Play("wait 0.0167");
    for (const Ref<FlyingToTargetUIElement>& flying : scenes::FindAll<FlyingToTargetUIElement>())
      flights[flying.Get()].push_back(UiRect::Of(flying->GetNode()).ScreenRect().Size().y);
  }
  ASSERT_FALSE(flights.empty());
  for (const auto& [flight, heights] : flights) {
    // The last height seen before the element disappears stands for its size on arrival. A flight
    // must start at no more than half of that and may overshoot it by 1% at most.
    const float landed = heights.back();
    EXPECT_LE(heights.front(), landed / 2);
    EXPECT_LE(*std::ranges::max_element(heights), landed * 1.01f);
  }
}

TEST_F(CityBuildTest, APlacedBuildingIsOnTheDiskBeforeTheStashDropsIt) {
  StartBuilding({0});
  Confirm();
  Play("until gone QuitBuild");
  // Reads the file itself, since asking the preferences could show a value that has not been
  // written yet.
  const std::optional<std::string> text = files::TryRead(DataFolder() / "preferences.json");
  ASSERT_TRUE(text);
  Data::CityState stored;
  // The city is stored as a text inside the preferences' JSON, so it takes one parse to get the
  // text and another to read it.
  records::Read(Json::Parse(Json::Parse(*text)["CITY_SAVE"].AsString()), stored);
  EXPECT_EQ(stored.Buildings().size(), 1u);
  EXPECT_EQ(Stash().PendingCount(), 0);
}

TEST_F(CityBuildTest, APremiumBuildingTakesAVideoAndPaysItsReward) {
  Data::BuildingSettings& catalogue = Data::CitySettings::Get().GetBuildingSettings();
  catalogue.NextPremium = true;
  StartBuilding({0});
  Play("until button QuitBuild");
  // A copy, because the offer is still needed for the checks after the choice has been built.
  const BuildingChoices offer = *city->State().GetCurrentChoices(catalogue);
  const auto premium =
      std::ranges::find_if(offer, [](const auto& choice) { return choice.Definition->IsSpecialBuilding(); });
  ASSERT_NE(premium, offer.end());
  // The buttons count from 1, so the choice at index 0 is Choice1.
  Play(fmt::format("tap Choice{}/Face/Choose", premium - offer.begin() + 1));
  Play("tap BuildWithVideo");
  Play("until button Play");
  EXPECT_EQ(city->State().Buildings().at(0).id, premium->Definition->ID());
  // Compares the whole balance with the reward, which relies on the player starting without coins.
  EXPECT_EQ(State()["coins"].AsInt(), premium->Reward.value().Amount);
}

TEST_F(CityBuildTest, SpecialBuildingsAreAnnouncedAndComeInTheCataloguesOrder) {
  const auto order = Data::CitySettings::Get().GetBuildingSettings().SpecialBuildingsPreSeasonPass();
  const RewardDefinition anySpecial(ERewardType::SpecialBuilding, 1);
  city->AddSpecialBuilding(anySpecial, true);
  int finished = 0;
  city->StartSpecialBuilding(anySpecial, true, [&] { ++finished; });
  Play("wait 1");
  // The callback must wait for the player to dismiss the announcement, so a second without a tap
  // leaves it uncalled.
  EXPECT_EQ(finished, 0);
  Play("tap Continue");
  Play("wait 1");
  EXPECT_EQ(finished, 1);
  // Both calls ask for any special building. The first takes the head of the catalogue's order,
  // and the second has to go on to the next one instead of repeating it.
  EXPECT_EQ(Stash().BuildingsPending(), (std::vector{order[0]->ID(), order[1]->ID()}));
}

TEST_F(CityBuildTest, AConfirmationDuringTheMoveBuildsWhereThePlayerSentThePreview) {
  StartBuilding({0});
  Play("until button QuitBuild");
  Play("wait 1");
  Ref<BuildingVisuals> preview;
  for (const Ref<Node>& root : scenes::Roots()) {
    for (const Ref<BuildingVisuals>& visuals : root->GetAllInChildren<BuildingVisuals>()) {
      // Every building has visuals; the preview is the one whose build mode flag is set.
      if (visuals->IsInBuildMode.Value()) preview = visuals;
    }
  }
  ASSERT_TRUE(preview);
  const Vec3 proposed = preview->GetNode().Position();
  Play("drag 0.5 0.5 0.7 0.56");
  // No wait after the drag: the confirmation has to arrive while the preview is still on its way.
  Play("tap Build");
  Play("until button Play");
  ASSERT_EQ(city->State().Buildings().size(), 1u);
  const Data::BuildingState& built = city->State().Buildings()[0];
  const Vec3Int size = Data::CitySettings::Get().GetBuildingSettings().FindBuilding(built.id)->Size();
  EXPECT_NE(city->GetCity().GetCenter({built.x, 0, built.z}, size), proposed);
}

TEST_F(CityBuildTest, AQuitDuringALevelUpKeepsItsBuildingOnce) {
  // The save was made at level 5, so the next boot finds the player one level ahead and starts the
  // level-up.
  PlayerData::Current().GetPlayerProgressionData().SetLevel(6);
  Boot();
  // Polls for at most 600 * 0.016 = 9.6 seconds. Waiting for the Settings button here could let
  // the level-up pass unseen.
  for (int frame = 0; frame < 600 && !(city && city->IsOnLevelUp()); ++frame) {
    Play("wait 0.016");
    FindCityNow();
  }
  ASSERT_TRUE(city && city->IsOnLevelUp());
  // Once the citizens have arrived.
  while (city->IsOnLevelUp() && city->State().People() == 0) Play("wait 0.016");
  ASSERT_TRUE(city->IsOnLevelUp());
  const int arrived = city->State().People();
  Boot();
  Play("until button Play");
  Play("wait 10");
  FindCityNow();
  EXPECT_EQ(Stash().PendingCount(), 1);
  EXPECT_EQ(city->State().People(), arrived);
  // One more boot, now after the level-up is over, shows that its building is not handed out a
  // second time.
  Boot();
  Play("until button Play");
  Play("wait 10");
  EXPECT_EQ(Stash().PendingCount(), 1);
}

TEST_F(CityBuildTest, TheDebugToolsLevelUpBuildAndStartAgain) {
  const int pending = Stash().PendingCount();
  city->ForceLevelUp(3);
  Play("wait 8");
  EXPECT_EQ(Stash().PendingCount(), pending + 1);
  city->BuildRandom();
  city->BuildRandom();
  EXPECT_EQ(city->State().Buildings().size(), 2u);
  EXPECT_TRUE(city->State().IsDirty());
  city->ResetProgress(false);
  Play("wait 1");
  EXPECT_EQ(city->State().Buildings().size(), 2u);
  // The world holds one building more than the state lists, here 3 against 2 and after the full
  // reset 1 against 0.
  EXPECT_EQ(city->GetCity().Buildings().size(), 3u);
  city->ResetProgress(true);
  Play("wait 1");
  EXPECT_TRUE(city->State().Buildings().empty());
  EXPECT_EQ(city->GetCity().Buildings().size(), 1u);
  EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(CityBuildTest, AFullGridKeepsTheStashAndTheOfferAndCountsNothing) {
  StartBuilding({0});
  Play("until button QuitBuild");
  const BuildingDefinition& cottage = *Data::CitySettings::Get().GetBuildingSettings().FindBuilding(1);
  const int size = city->GetCity().Settings().size;
  // Fills each tile while the preview is already open, so the confirmation finds no room. With i /
  // size as x and i % size as z, the loop covers the whole square.
  for (int i = 0; i < size * size; ++i)
    city->GetCity().PlaceBuilding(cottage, {i / size, 0, i % size}, false);
  Confirm();
  Play("wait 1");
  Play("tap Stash");
  Play("wait 3");
  Play("until button Play");
  EXPECT_EQ(city->Mode(), CityController::CityMode::Idle);
  EXPECT_EQ(Stash().PendingCount(), 1);
  EXPECT_TRUE(city->State().CurrentSelection());
  EXPECT_EQ(city->State().BuildingsBySelection(), 0);
}

TEST_F(CityBuildTest, ARewardUnderThePreviewRisesAndGoesBackDownWhenTheBuildingLeaves) {
  Data::CitySettings::Get().GetBuildingSettings().EnableSelection = false;  // One small building.
  const Vec3Int besideTownHall{8, 0, 9};
  const Ref<MapReward> reward =
      city->MapsRewards().AddReward({.Template = MapRewardCurrency::kTemplate}, besideTownHall);
  reward.As<MapRewardCurrency>()->Init(*city, Sprite::Find("icons/coin"), false, nullptr);
  reward->Init([](Ref<MapReward>, Action finish) { finish(); });
  StartBuilding({0});
  Play("until button QuitBuild");
  Play("wait 1");
  // Touches are given in viewport coordinates, so the reward's tile is projected through the city
  // camera to send the preview exactly there.
  const Vec3 onScreen =
      city->GetCamera().GetCamera().WorldToViewport(city->GetCity().GetWorldPosition(besideTownHall));
  Play(fmt::format("touch {} {}", onScreen.x, onScreen.y));
  Play("wait 1");
  EXPECT_GT(reward->GetNode().Position().y, 0.5f);
  Play("tap QuitBuild");
  EXPECT_EQ(reward->GetNode().Position().y, 0);
}

TEST_F(CityBuildTest, AFarRewardHasItsArrowOnlyInBuildModeAndAReachedOneIsHandedOut) {
  const auto add = [this](Vec3Int offset) {
    const auto reward =
        city->MapsRewards().AddReward({.Template = MapRewardCurrency::kTemplate, .directPosition = offset});
    reward.As<MapRewardCurrency>()->Init(*city, Sprite::Find("icons/coin"), false, nullptr);
    return reward;
  };
  const Ref<MapReward> far = add({8, 0, 8});
  const Ref<MapReward> near = add({-3, 0, 0});
  std::vector<Ref<MapReward>> reached;
  for (const auto& reward : {far, near}) {
    reward->Init([&](Ref<MapReward> which, Action finish) {
      reached.push_back(which);
      finish();
    });
  }
  const Node& arrow = far->GetNode().Get<ArrowHelper>()->HelperIcon().GetNode();
  Play("wait 0.1");
  EXPECT_FALSE(arrow.IsActiveSelf());

  // A building on the near reward's own tile reaches it. The far one stays untouched and must not
  // be handed out.
  city->GetCity().PlaceBuilding(*Data::CitySettings::Get().GetBuildingSettings().FindBuilding(1),
                                near->PivotTile, false);
  StartBuilding({0});
  Play("until button QuitBuild");
  EXPECT_TRUE(arrow.IsActiveSelf());
  Confirm();
  Play("wait 7");
  EXPECT_TRUE(reached == std::vector{near});
}

}  // namespace
