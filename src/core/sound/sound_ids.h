/*
 * Gives code a constant for each sound name and picks the right one where the sound depends on a
 * number or a flag. The constants come first, because the functions below return them. Most of
 * those functions take the health left after a hit and choose between a sound for surviving and
 * one for the end. The others choose by star, by size or by a flag. Nothing here plays a sound:
 * the result is a name to hand on, for instance to SoundsSystem.
 */
#pragma once

#include <string_view>

// The names of the recipes in assets/sounds.
namespace SoundIds {

// The constant and its text need not agree, and playback goes by the text, so search for both when
// you rename a recipe. The views refer to literals, which last for the whole run, so they can be
// stored and returned freely.
inline constexpr std::string_view MusicLevel = "music_level";
inline constexpr std::string_view MusicJourney = "music_journey";
inline constexpr std::string_view MetaBuildingUnlock = "meta_building_unlock";
inline constexpr std::string_view MetaSpawnCitizen = "meta_spawn_citizen";
inline constexpr std::string_view MetaCitizensCounter = "meta_citizens_counter";
inline constexpr std::string_view MetaPlaceBuilding = "meta_place_building";
inline constexpr std::string_view ChestOpen = "chest_open";
inline constexpr std::string_view ChestClick = "chest_click";
inline constexpr std::string_view ChestLootReveal = "chest_loot_reveal";
inline constexpr std::string_view ChestItemAddToStartButton = "item_add_to_start_button";
inline constexpr std::string_view JingleChestReady = "jingle_chest_ready";
// StarPopup chooses among these three; their texts speak of a pop-up, not of a chest.
inline constexpr std::string_view Star01Chest = "star_pop_up_01";
inline constexpr std::string_view Star02Chest = "star_pop_up_02";
inline constexpr std::string_view Star03Chest = "star_pop_up_03";
inline constexpr std::string_view Star01Hub = "star_hub_appear_01";
inline constexpr std::string_view Star02Hub = "star_hub_appear_02";
inline constexpr std::string_view Star03Hub = "star_hub_appear_03";
inline constexpr std::string_view StarAddToChest = "star_add_to_chest";
inline constexpr std::string_view CoinAdd = "coin_add";
inline constexpr std::string_view CoinAppear = "coin_appear";
inline constexpr std::string_view ButtonClick = "button_click";
inline constexpr std::string_view ButtonNextLevel = "button_next_level";
inline constexpr std::string_view WindowClose = "window_close";
inline constexpr std::string_view WindowOpen = "window_open";
inline constexpr std::string_view JingleStart = "jingle_start";
inline constexpr std::string_view JinglePerfect = "jingle_perfect";
inline constexpr std::string_view JingleSublime = "jingle_sublime";
inline constexpr std::string_view JingleLevelComplete = "jingle_level_complete";
inline constexpr std::string_view JingleLevelFailed = "jingle_level_failed";
inline constexpr std::string_view JingleImpressive = "jingle_impressive";
inline constexpr std::string_view KegExplode = "keg_explode";
inline constexpr std::string_view ProgressStar = "progress_star";
inline constexpr std::string_view WoodTearOff = "wood_tear_off";
inline constexpr std::string_view BoxExplode = "box_explode";
inline constexpr std::string_view IceExplode = "ice_explode";
inline constexpr std::string_view IceCrack = "ice_crack";
// The two cage texts are easily confused: "cage_broken" goes with the last hit and "cage_brake"
// with one that the cage survives.
inline constexpr std::string_view CageExplode = "cage_broken";
inline constexpr std::string_view CageCrack = "cage_brake";
inline constexpr std::string_view PizzaExplode = "pizza_explode";
inline constexpr std::string_view PizzaCrack = "pizza_crack";
inline constexpr std::string_view DynamiteExplode = "pu_dynamite";
inline constexpr std::string_view BonusLaunch = "bonus_launch";
inline constexpr std::string_view ChainBreak = "chain_break";
inline constexpr std::string_view ChainClasp = "chain_clasp";
// The sizes are in capitals inside the texts too, unlike the rest of the list, which is all in
// lower case.
inline constexpr std::string_view RockExplode_XL = "rock_explode_XL";
inline constexpr std::string_view RockExplode_L = "rock_explode_L";
inline constexpr std::string_view RockExplode_M = "rock_explode_M";
inline constexpr std::string_view RockExplode_S = "rock_explode_S";
inline constexpr std::string_view GoldenBall = "goldenball_use";
inline constexpr std::string_view PortalEnter = "portal_enter";
inline constexpr std::string_view PortalExit = "portal_exit";
inline constexpr std::string_view PowerballAccumulate = "powerball_accumulate";
inline constexpr std::string_view PowerballReady = "powerball_ready";
inline constexpr std::string_view PowerballUse = "powerball_use";
inline constexpr std::string_view ItemStar = "item_star";
inline constexpr std::string_view RocketExplode = "rocket_explode";
inline constexpr std::string_view RocketLaunch = "rocket_launch";
inline constexpr std::string_view CannonShoot = "cannon_shoot";
inline constexpr std::string_view CannonDisappear = "cannon_disappear";
inline constexpr std::string_view BombFuse = "bomb_fuse";
inline constexpr std::string_view BombExplode = "bomb_explode";
inline constexpr std::string_view PlantsGrow = "plants_grow";
inline constexpr std::string_view PlantsExplode = "plants_explode";
inline constexpr std::string_view GrassRemoveFlowers = "grass_remove_flowers";
inline constexpr std::string_view GrassExplode = "grass_explode";
inline constexpr std::string_view WallRemoveGrass = "wall_remove_grass";
inline constexpr std::string_view WallExplode = "wall_explode";
inline constexpr std::string_view HoleSpawn = "hole_spawn";
inline constexpr std::string_view CupCollected = "cup_collected";
inline constexpr std::string_view StickyWallRemoveLayer = "sticky_wall_remove_layer";
inline constexpr std::string_view StickyWallExplode = "sticky_wall_destroy";
inline constexpr std::string_view StickyWallBallAttach = "sticky_wall_attach";
inline constexpr std::string_view GoldenBricksBreak = "golden_bricks_break";
inline constexpr std::string_view GoldenBricksCollect = "golden_bricks_collect";
inline constexpr std::string_view TNTBoxFuse = "tnt_box_fuse";
inline constexpr std::string_view TNTBoxExplode = "tnt_box_explode";
inline constexpr std::string_view WaterBottlePop = "water_bottle_pop";
// This and the next constant carry the same text, so a change to that recipe is heard in both
// places. To give them different sounds, change one of the texts.
inline constexpr std::string_view WaterSplash = "sponge_activated";
inline constexpr std::string_view WaterSponge = "sponge_activated";
inline constexpr std::string_view BottleActivated = "pu_bottle";
inline constexpr std::string_view BottleUpgrade = "pu_bottle_upgrade";
inline constexpr std::string_view ItemAdd = "item_add";
inline constexpr std::string_view BallMatch = "ball_match";
inline constexpr std::string_view BallTouch = "ball_touch";
inline constexpr std::string_view BallLaunch = "ball_launch";
inline constexpr std::string_view BallSwap = "ball_swap";
inline constexpr std::string_view BallReady = "ball_ready";
inline constexpr std::string_view PowerballUnlock = "powerball_unlock";
inline constexpr std::string_view BuyForMoney = "buy_for_money";
inline constexpr std::string_view BuyForCoins = "buy_for_coins";
inline constexpr std::string_view SpinnerLoop = "spinner_loop";
inline constexpr std::string_view PiggyBankFill = "piggy_bank_fill";
inline constexpr std::string_view PiggyBankFull = "piggy_bank_full_bounce";
inline constexpr std::string_view PiggyBankBuyScreenAppear = "piggy_bank_break_screen_appear";
inline constexpr std::string_view PiggyBankBreaks = "piggy_bank_breaks";
inline constexpr std::string_view BalloonPop = "balloon_pop_1";
inline constexpr std::string_view BalloonOpen = "balloon_open";
inline constexpr std::string_view CatchThiefTap = "catch_thief";
inline constexpr std::string_view StickmanRescued = "rescue_stickman";
inline constexpr std::string_view DuelOpponentSelection = "duel_opponent_selection";
inline constexpr std::string_view DuelWonJingle = "duel_won_jingle";
inline constexpr std::string_view DuelFailedJingle = "duel_failed_jingle";
inline constexpr std::string_view DuelEmojiSent = "duel_emoji_sent";

// StarPopup(2) gives "star_pop_up_02". Any number other than 2 and 3, including 0, gets the first
// star's sound, so the result is never empty.
constexpr std::string_view StarPopup(int star) {
  if (star == 3) return Star03Chest;
  return star == 2 ? Star02Chest : Star01Chest;
}

// Follows the rule of StarPopup with the hub's own sounds: 3 gives "star_hub_appear_03", while 1,
// 0 and 4 all give "star_hub_appear_01".
constexpr std::string_view StarHub(int star) {
  if (star == 3) return Star03Hub;
  return star == 2 ? Star02Hub : Star01Hub;
}

// A hit, by the health that it leaves.
constexpr std::string_view BoxTakeDamage(int health) { return health != 0 ? WoodTearOff : BoxExplode; }
// Ice with health 2 that loses 1 cracks, and the next hit, which leaves 0, makes it explode. The
// test is for exactly zero, so a negative number would also choose the crack; pass a health that
// stops at zero.
constexpr std::string_view IceTakeDamage(int health) { return health != 0 ? IceCrack : IceExplode; }
constexpr std::string_view CageTakeDamage(int health) { return health != 0 ? CageCrack : CageExplode; }
// The sound for health left is the fuse: 1 gives "bomb_fuse" and 0 gives "bomb_explode".
constexpr std::string_view BombTakeDamage(int health) { return health != 0 ? BombFuse : BombExplode; }
// Works like the bomb but with the box's own pair, so the two can be tuned apart.
constexpr std::string_view TNTTakeDamage(int health) { return health != 0 ? TNTBoxFuse : TNTBoxExplode; }
// The flower shares the sounds named after plants, and a hit that it survives is heard as growth:
// 1 gives "plants_grow", 0 gives "plants_explode".
constexpr std::string_view FlowerTakeDamage(int health) { return health != 0 ? PlantsGrow : PlantsExplode; }
// While health is left the sound is that of flowers coming off; only at 0 does the grass itself
// go.
constexpr std::string_view GrassTakeDamage(int health) {
  return health != 0 ? GrassRemoveFlowers : GrassExplode;
}
// Here grass is what a surviving wall loses, so "wall_remove_grass" belongs to the wall and not to
// GrassTakeDamage.
constexpr std::string_view WallTakeDamage(int health) { return health != 0 ? WallRemoveGrass : WallExplode; }
// Every hit that leaves health sounds the same: going from 3 to 2 and from 2 to 1 both give
// "sticky_wall_remove_layer". At 0 the text is "sticky_wall_destroy", although the constant says
// explode.
constexpr std::string_view StickyWallTakeDamage(int health) {
  return health != 0 ? StickyWallRemoveLayer : StickyWallExplode;
}

// Takes a flag where its neighbours take a health, and the sense is reversed: true is the end. A
// remaining health of 1 passed by mistake would convert to true and choose the explosion.
constexpr std::string_view PizzaTakeDamage(bool explode) { return explode ? PizzaExplode : PizzaCrack; }
constexpr std::string_view Portal(bool enter) { return enter ? PortalEnter : PortalExit; }

// Sizes count up from 0, the smallest: 1 gives "rock_explode_M". The default covers 3 and also
// every number outside the range, so a new size needs a case of its own or it will sound like XL.
constexpr std::string_view RockTakeDamage(int size) {
  switch (size) {
    case 0: return RockExplode_S;
    case 1: return RockExplode_M;
    case 2: return RockExplode_L;
    default: return RockExplode_XL;
  }
}

}  // namespace SoundIds
