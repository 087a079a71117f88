/*
 * Plays the choice of boosters before a level through the real interface, with scripted taps and
 * waits, and compares the player's inventory with the pieces that reach the board. A retry leads
 * back to the popup, where the choice of the last attempt is settled before a new one is charged.
 * The last two tests look at the popup itself: which logins it shows and how it affects the town
 * under it.
 */
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "engine/render/camera.h"
#include "game_support/game_test.h"
#include "level/controller/levels_based_gameplay.h"
#include "ui/boosters/pre_level_boosters_popup.h"
#include "ui/screens/ui_system.h"

namespace {

using Type = PreLevelBoosterDef::PreLevelBoosterType;

class PreLevelBoosters : public GameTest {
 protected:
  static PreLevelBoostersInventory& Inventory() {
    return PlayerData::Current().GetPreLevelBoostersInventory();
  }
  static int Owned(Type type) { return Inventory().GetBoosterAmountOfType(type); }
  static size_t InPlay(PieceLayerTypes type) {
    return LevelsBasedGameplay::Current()
        ->GetPiecesManager()
        .GetPieceFinder()
        .GetPiecesWithLayer(type)
        .size();
  }

  // The pause comes before the tap, so that a screen opened by the previous step has time to
  // settle.
  void Tap(const std::string& button) {
    RunSeconds(1);
    Play("tap " + button);
  }
  void Retry() {
    RunSeconds(1);
    Play("key escape");
    Tap("Retry");
  }
  // The waits follow the order in which things happen: the popup goes, the presentation of the
  // boosters comes, and then the level is ready. Counting pieces on the board earlier could miss
  // the boosters.
  void Confirm() {
    Tap("Play");
    Play("until gone PreLevelBoostersPopup");
    Play("until screen PrelevelBoosterPresentation");
    Play("until ready");
  }
};

}  // namespace

TEST_F(PreLevelBoosters, ARetryBeforeTheFirstMoveRefundsTheOldChoiceAndChargesTheNew) {
  BootAtLevel(13, 1000);
  Inventory().SetBooster(Type::Firework, 1, false);
  Inventory().SetBooster(Type::Dynamite, 0, false);
  Play("level 13");
  Retry();
  Tap("Slot_" + ToString(Type::Firework));
  Confirm();
  EXPECT_EQ(Owned(Type::Firework), 0);
  EXPECT_EQ(InPlay(PieceLayerTypes::Firework), 1u);

  Retry();
  Tap("Slot_" + ToString(Type::Dynamite));
  Tap("Buy");
  Confirm();
  EXPECT_EQ(Owned(Type::Firework), 1);
  // The stock was 0 and one was put into play, so the purchase brought 3: 0 + 3 - 1 = 2. The
  // firework of the first attempt is back at 1, as no move was made.
  EXPECT_EQ(Owned(Type::Dynamite), 2);
  EXPECT_EQ(InPlay(PieceLayerTypes::Firework), 0u);
  EXPECT_EQ(InPlay(PieceLayerTypes::Dynamite), 1u);
}

TEST_F(PreLevelBoosters, AnInfiniteKindIsTakenForNothingStaysChosenAndIsNeverRefunded) {
  BootAtLevel(13, 1000);
  Inventory().SetBooster(Type::Firework, 1, false);
  Inventory().SetBooster(Type::Dynamite, 3600, true);
  // What the amount of an infinite kind reads is not fixed here, so later checks compare with this
  // reading.
  const int dynamite = Owned(Type::Dynamite);
  Play("level 13");
  Retry();
  Tap("Slot_" + ToString(Type::Firework));
  // An infinite one cannot be put back.
  Tap("Slot_" + ToString(Type::Dynamite));
  Confirm();
  EXPECT_EQ(Owned(Type::Firework), 0);
  EXPECT_EQ(Owned(Type::Dynamite), dynamite);
  EXPECT_EQ(InPlay(PieceLayerTypes::Firework), 1u);
  EXPECT_EQ(InPlay(PieceLayerTypes::Dynamite), 1u);

  // Nothing is tapped this time: the firework is refunded and left out, while the infinite
  // dynamite goes into play again by itself.
  Retry();
  Confirm();
  EXPECT_EQ(Owned(Type::Firework), 1);
  EXPECT_EQ(Owned(Type::Dynamite), dynamite);
  EXPECT_TRUE(Inventory().GetPreLevelBoosterByType(Type::Dynamite)->IsInfinite());
  EXPECT_EQ(InPlay(PieceLayerTypes::Firework), 0u);
  EXPECT_EQ(InPlay(PieceLayerTypes::Dynamite), 1u);
}

// This desktop has neither Sign in with Apple nor a Facebook login, so the popup shows neither.
TEST_F(PreLevelBoosters, ThePopupOffersNoLoginThatThisDesktopLacks) {
  BootAtLevel(13, 1000);
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("wait 1");
  const Node& popup = UiPackage::UiSystem::GetStackedUiScreen<PreLevelBoostersPopup>()->GetNode();
  EXPECT_FALSE(popup.FindDescendant("ApplePanel")->IsActive());
  EXPECT_FALSE(popup.FindDescendant("FBPanel")->FindDescendant("Root")->IsActive());
  EXPECT_EQ(State()["buttons"].ToText().find("Login"), std::string::npos);
}

// The popup hides most of the town and dims the rest, so the town under it is not drawn anew while it shows;
// left by Close, the town moves again as the popup goes, and in a level the board is drawn as usual.
TEST_F(PreLevelBoosters, TheTownIsHeldUnderThePopupUntilItIsLeft) {
  BootAtLevel(13, 1000);
  const auto held = [] { return UiPackage::UiSystem::Instance()->GetCamera()->comesOver; };
  EXPECT_FALSE(held());
  Play("tap Play");
  Play("until screen PreLevelBoostersPopup");
  Play("wait 1");
  EXPECT_TRUE(held());
  Play("tap Close");
  Play("wait 0.1");
  EXPECT_FALSE(held());

  Play("level 13");
  Retry();
  EXPECT_FALSE(held()) << "a retry starts the level again in place";
}
