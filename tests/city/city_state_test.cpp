/*
 * Checks the city's saved state and the drawing of building offers without booting the whole game.
 * The state is written to the preferences as JSON and read back, including damaged text and the
 * moments at which changes get saved. The offer tests feed a state and a catalogue to the
 * randomizer, which stores what it has drawn in the state, so a later load shows the same choices.
 */
#include "city/controller/building_randomizer.h"
#include "city_world_fixture.h"
#include "core/messages/app_messages.h"
#include "engine/data/archive.h"
#include "engine/system/prefs.h"

namespace CityBuilder {
namespace {

using Data::CityState;
using Data::EBuildingType;
using CityStateTest = EngineTest;
using CityOffers = CityWorldTest;

TEST_F(CityStateTest, TheSavedTextSurvivesARoundTripUnchanged) {
  // The texts are compared character by character at the end, so the order of the fields and the
  // explicit nulls matter as well as the values.
  const std::string text =
      R"({"buildings":[{"id":3,"x":8,"z":9}],"totalHousedPeople":8,"people":2,"level":5,"gameLevel":7,)"
      R"("dataVersion":null,"name":"Ash","seed":123456,"isBuildModeBuildingId":0,"buildingsBySelection":1,)"
      R"("currentSelection":[{"_id":4,"_reward":null}]})";
  EXPECT_FALSE(CityState::Load());
  prefs::SetString(CityState::kSaveKey, text);
  const auto state = CityState::Load();
  EXPECT_FALSE(state->IsDirty());
  // With the stored text gone, whatever is found below must come from Save.
  CityState::Delete();
  state->Save();
  EXPECT_EQ(prefs::GetString(CityState::kSaveKey), text);
}

TEST_F(CityStateTest, ADamagedTextIsReportedAndKept) {
  // Three kinds of damage: a text cut off midway, a value of the wrong type, and valid JSON that
  // is not an object.
  for (const std::string text : {R"({"buildings":[{"id")", R"({"people":"many"})", "[1]"}) {
    std::string reported;
    const auto listener = broker::Subscribe<GlobalGameMessages::BrokenDataMessage>(
        [&](const auto& message) { reported = message.JsonData; });
    prefs::SetString(CityState::kSaveKey, text);
    EXPECT_FALSE(CityState::Load());
    // A fresh city saves over the normal key, so the damaged text must survive under a key of its
    // own.
    CityState().Save();
    EXPECT_EQ(reported, text);
    EXPECT_EQ(prefs::GetString(CityState::kBrokenSaveKey), text);
  }
}

TEST_F(CityStateTest, ChangesAreSavedTogetherByTheCycleOnFocusLossAndOnQuit) {
  CityState state;
  int saves = 0;
  const auto listener = state.OnStateSaved().Subscribe([&] { ++saves; });
  state.StartSavingCycle();
  state.SetPeople(3);
  state.AddBuilding(1, 8, 9);
  RunSeconds(4.9);
  EXPECT_EQ(saves, 0);
  RunSeconds(0.2);
  // The same value again is no change. The six seconds that follow span another cycle, yet the
  // count of saves stays at 1.
  state.SetPeople(3);
  RunSeconds(6);
  EXPECT_EQ(saves, 1);

  state.AddBuilding(2, 8, 10);
  GetEngine().SetFocus(false);
  EXPECT_EQ(saves, 2);
  state.AddBuilding(3, 11, 9);
  // The third building is added after the last counted save, so finding all 3 shows that quitting
  // saved it.
  RestartEngine();
  EXPECT_EQ(CityState::Load()->Buildings().size(), 3u);
}

TEST_F(CityOffers, AnOfferHoldsThreeGroupsAndIsNotDrawnAgainAfterALoad) {
  Catalogue().EnableSelection = true;
  Catalogue().SetBuildingChance(EBuildingType::Basic, 50);
  Catalogue().SetBuildingChance(EBuildingType::Park, 50);
  for (int built = 0; built < 40; ++built) {
    state.SetBuildingsBySelection(built);
    state.ResetChoices();
    const BuildingChoices offer = BuildingRandomizer(Catalogue(), state).GetCurrentChoices();
    ASSERT_EQ(offer.size(), 3u);
    // The first place is premium at 4, 9, 14 and so on, once in every five buildings made by
    // selection.
    EXPECT_EQ(offer[0].Definition->Type() == EBuildingType::Premium, built % 5 == 4);
    EXPECT_EQ(
        std::set({offer[0].Definition->Group(), offer[1].Definition->Group(), offer[2].Definition->Group()})
            .size(),
        3u);

    CityState loaded;
    records::Read(records::Write(state), loaded);
    // Reads the offer from the loaded state through the other getter, which must return the stored
    // choices rather than draw new ones.
    const BuildingChoices again = BuildingRandomizer(Catalogue(), loaded).GetTutorialChoices();
    for (size_t i = 0; i < offer.size(); ++i) EXPECT_EQ(again.at(i).Definition, offer[i].Definition);
  }
}

TEST_F(CityOffers, WithoutSelectionASmallHouseOfAnotherGroupIsOffered) {
  state.AddBuilding(kCottage, 8, 9);
  // The castle is added last, yet the group to avoid is still the cottage's. The draw is random,
  // so it is repeated 50 times.
  state.AddBuilding(kCastle, 11, 9);
  for (int i = 0; i < 50; ++i) {
    state.ResetChoices();
    const BuildingDefinition& offered =
        *BuildingRandomizer(Catalogue(), state).GetCurrentChoices().at(0).Definition;
    EXPECT_EQ(offered.Size(), Vec3Int(1, 0, 1));
    EXPECT_NE(offered.Group(), Catalogue().FindBuilding(kCottage)->Group());
  }
}

TEST_F(CityOffers, ASavedChoiceThatIsNoLongerKnownBecomesABasicBuilding) {
  state.SetCurrentSelection(std::vector{BuildingSelectionInfo(4242, std::nullopt)});
  EXPECT_EQ(BuildingRandomizer(Catalogue(), state).GetCurrentChoices().at(0).Definition->Type(),
            EBuildingType::Basic);
}

TEST_F(CityOffers, EverySpecialFootprintHasABuildingLeftAfterAnyOfItsOwn) {
  const BuildingRandomizer randomizer(Catalogue(), state);
  for (const Data::SpecialBuilding& kind : Data::CityMetaSettings::Get().specialBuildings) {
    for (const BuildingDefinition* built :
         Catalogue().GetSelectableBuildingsFromSizeAndType(kind.size, EBuildingType::Special)) {
      // The state is not cleared between rounds, so by the end every building of a footprint has
      // been built and another must still be offered. A footprint with a single building would
      // fail here.
      state.AddBuilding(built->ID(), 0, 0);
      const BuildingDefinition* next = randomizer.GetSpecialBuilding(kind);
      EXPECT_TRUE(next && next != built) << kind.name;
    }
  }
  EXPECT_EQ(Catalogue().FindBuildingByName("12_school")->ID(), 12);
  EXPECT_FALSE(Catalogue().FindBuildingByName("school"));
}

}  // namespace
}  // namespace CityBuilder
