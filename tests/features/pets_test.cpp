/*
 * Checks that the pets feature appears only for players in its cohort, what it changes in other
 * systems, and that disabling it undoes those changes. The cohort is a setting that has to be in
 * place before the boot, so the tests set it first and then boot at level 3. The last test wins a
 * level and watches the town for the pet's greeting.
 */
#include <set>

#include "board/boosters/prelevel_boosters_system.h"
#include "city/citizens/character.h"
#include "city/overlays/ui_overlay.h"
#include "city/state/city_settings.h"
#include "engine/base/platform.h"
#include "engine/scene/scenes.h"
#include "features/pets/pets_feature.h"
#include "game_support/game_test.h"
#include "live/features_system.h"
#include "ui/level_end/lose_level_screen.h"
#include "ui/screens/ui_system.h"

namespace {

class Pets : public GameTest {
 protected:
  static FeaturesSystem& Features() { return Service<FeaturesSystem>(); }
  static UiPackage::UiSystem& Screens() { return Service<UiPackage::UiSystem>(); }
  // Asks for the name registered under the base screen's type, so a screen that has taken its
  // place shows up as a different name.
  static std::string LoseScreen() {
    return Screens().GetScreenEntryManager().GetScreenName(typeid(LoseLevelScreen));
  }
};

TEST_F(Pets, OnlyThePetsCohortHasThemAndItsLevelScreensAndPopupFromTheFirstLevel) {
  BootAtLevel(3);
  EXPECT_FALSE(Features().IsFeatureEnabled<PetsFeature>());
  EXPECT_EQ(LoseScreen(), "LoseLevelScreen");
  EXPECT_EQ(Screens().GetIconManager().GetCurrentIconId(), "");
  // Noted while the feature is off, as the value that disabling must bring back later.
  const int unlockLevel = Service<PrelevelBoostersSystem>().PopUpUnlockLevel;

  options.settings["cohort"] = "pets";
  BootAtLevel(3);
  ASSERT_TRUE(Features().IsFeatureEnabled<PetsFeature>());
  EXPECT_EQ(LoseScreen(), "PetsLoseLevelScreen");
  EXPECT_EQ(Screens().GetIconManager().GetCurrentIconId(), "pets");
  EXPECT_EQ(Service<PrelevelBoostersSystem>().PopUpUnlockLevel, 0);

  // Disabling puts back what was there before, even after another change meanwhile.
  Service<PrelevelBoostersSystem>().PopUpUnlockLevel = 7;
  Feature& pets = *Features().GetFeature<PetsFeature>();
  Features().DisableFeature(pets);
  // The value from before enabling returns, not the 7 written in between.
  EXPECT_EQ(Service<PrelevelBoostersSystem>().PopUpUnlockLevel, unlockLevel);
  EXPECT_EQ(LoseScreen(), "LoseLevelScreen");
  EXPECT_EQ(Screens().GetIconManager().GetCurrentIconId(), "");
}

TEST_F(Pets, EachPetIsDrawnFromBoth) {
  options.settings["cohort"] = "pets";
  BootAtLevel(3);
  PetsFeature& pets = *Features().GetFeature<PetsFeature>();
  std::set<EPet> drawn;
  // With even odds, forty draws would miss one of the two pets about once in 550 billion runs.
  for (int i = 0; i < 40; ++i) {
    pets.GetRandomPet();
    drawn.insert(pets.CurrentPet());
  }
  EXPECT_EQ(drawn, (std::set<EPet>{EPet::Cat, EPet::Dog}));
}

// Among the citizens of the town hall, the newcomer would not be told at a glance.
TEST_F(Pets, TheTownHallWelcomesThePetWithAHeartOverIt) {
  options.settings["cohort"] = "pets";
  BootAtLevel(3);
  const EPet pet = Features().GetFeature<PetsFeature>()->CurrentPet();
  // The pet's enum value serves as the index into the character assets, so the order of the two
  // has to agree; at() throws if the list is too short.
  const std::string asset =
      CityBuilder::Data::CitySettings::Get().GetCitizenSettings().characterAssets.at(size_t(pet));
  Play("level 3 " + (platform::ShippedAssetFolder() / "../tests/scenarios/levels/one_merge.json").string());
  Play("win greedy");
  Play("until button Continue");
  Play("tap Continue");
  Play("until screen CityMainScreen");
  // The heart may show only briefly, so it is looked for every tenth of a second for up to four
  // seconds, and one sighting is enough.
  bool greeted = false;
  for (int i = 0; i < 40 && !greeted; ++i) {
    Play("wait 0.1");
    for (const auto& overlay : scenes::FindAll<CityBuilder::UI::CharacterOverlay>(Search::All)) {
      const Ref<CityBuilder::Character> target = overlay->GetCharacter();
      // The overlay may have no character, so that is checked before its node is read. The name
      // and the visible heart must belong to the same overlay at the same moment.
      greeted |= target && target->GetNode().Name() == asset && overlay->hiddenUnderPopups->IsActive();
    }
  }
  EXPECT_TRUE(greeted);
}

}  // namespace
