/*
 * Holds the strings and numbers by which code refers to layers, tags and scenes, so that a
 * misspelt constant fails to compile instead of failing a lookup at run time. A layer has a string
 * and, under the same name with _INT, a number; nothing ties the two together, so they must be
 * changed as a pair. Mask combines the numbers into bits. Some names occur in more than one
 * namespace, so keep them qualified.
 */
#pragma once

#include <cstdint>

// The project's layers, by name and by number.
namespace Layers {

// These are char arrays, so == between two of them compares addresses. Make one a std::string_view
// to compare the text.
inline constexpr char DEFAULT[] = "Default";
inline constexpr char TRANSPARENT_FX[] = "TransparentFX";
inline constexpr char IGNORE_RAYCAST[] = "Ignore Raycast";
inline constexpr char WATER[] = "Water";
inline constexpr char UI[] = "UI";
inline constexpr char PROJECT[] = "Project";
inline constexpr char WALL[] = "Wall";
inline constexpr char BORDER[] = "Border";
inline constexpr char PIECE_MERGER[] = "PieceMerger";
inline constexpr char PIECE_SHOOTER[] = "PieceShooter";
inline constexpr char SIMULATE[] = "Simulate";
inline constexpr char DEATH_ZONE[] = "DeathZone";
inline constexpr char PIIECE_DEATH_COLLIDER[] = "PiieceDeathCollider";
inline constexpr char PIECE[] = "Piece";
inline constexpr char PIECE_MERGING[] = "PieceMerging";
inline constexpr char BORDER_WALL[] = "BorderWall";
inline constexpr char PROYECTILE[] = "Proyectile";
inline constexpr char REWARD_CHEST[] = "RewardChest";
inline constexpr char BOARD_BACK[] = "BoardBack";
inline constexpr char CHAIN[] = "Chain";
inline constexpr char BOARD_BACKGROUND_IMAGE[] = "BoardBackgroundImage";
inline constexpr char CITY[] = "City";
inline constexpr char LOCK_FROM_PICKING_IN_EDITOR[] = "LockFromPickingInEditor";

// These are bit positions and not masks: WALL_INT is 9, while its mask is 512. The numbers 3, 6,
// 7, 24 and 26 to 30 have no constant here.
inline constexpr int DEFAULT_INT = 0;
inline constexpr int TRANSPARENT_FX_INT = 1;
inline constexpr int IGNORE_RAYCAST_INT = 2;
inline constexpr int WATER_INT = 4;
inline constexpr int UI_INT = 5;
inline constexpr int PROJECT_INT = 8;
inline constexpr int WALL_INT = 9;
inline constexpr int BORDER_INT = 10;
inline constexpr int PIECE_MERGER_INT = 11;
inline constexpr int PIECE_SHOOTER_INT = 12;
inline constexpr int SIMULATE_INT = 13;
inline constexpr int DEATH_ZONE_INT = 14;
inline constexpr int PIIECE_DEATH_COLLIDER_INT = 15;
inline constexpr int PIECE_INT = 16;
inline constexpr int PIECE_MERGING_INT = 17;
inline constexpr int BORDER_WALL_INT = 18;
inline constexpr int PROYECTILE_INT = 19;
inline constexpr int REWARD_CHEST_INT = 20;
inline constexpr int BOARD_BACK_INT = 21;
inline constexpr int CHAIN_INT = 22;
inline constexpr int BOARD_BACKGROUND_IMAGE_INT = 23;
inline constexpr int CITY_INT = 25;
// The highest number that fits, since Mask returns 32 bits.
inline constexpr int LOCK_FROM_PICKING_IN_EDITOR_INT = 31;

// The mask of some layer numbers, for queries and cameras.
template <class... Numbers>
constexpr std::uint32_t Mask(Numbers... layers) {
  // Mask(WALL_INT, BORDER_INT) is 512 | 1024 = 1536, and without arguments the leading 0u makes it
  // 0. The shifted 1 is unsigned so that layer 31 gives the top bit without touching a sign.
  // Numbers must lie in 0 to 31, as a shift by any other is undefined.
  return (0u | ... | (1u << layers));
}

}  // namespace Layers

namespace Tags {

// Tags are a set of their own, without numbers, so they cannot go into Mask. PIECE, BORDER and
// PIECE_MERGER have the same text as the layers of those names, and a mix-up of the two would
// therefore go unnoticed by the compiler.
inline constexpr char UNTAGGED[] = "Untagged";
inline constexpr char RESPAWN[] = "Respawn";
inline constexpr char FINISH[] = "Finish";
inline constexpr char EDITOR_ONLY[] = "EditorOnly";
inline constexpr char MAIN_CAMERA[] = "MainCamera";
inline constexpr char PLAYER[] = "Player";
inline constexpr char GAME_CONTROLLER[] = "GameController";
inline constexpr char BALL[] = "Ball";
inline constexpr char SPAWN_BALL[] = "SpawnBall";
inline constexpr char FLOOR[] = "Floor";
inline constexpr char PIECE_DEATH_COLLIDER[] = "PieceDeathCollider";
inline constexpr char PIECE[] = "Piece";
inline constexpr char BORDER[] = "Border";
inline constexpr char PIECE_MERGER[] = "PieceMerger";
inline constexpr char BORDER_TOP[] = "BorderTop";
inline constexpr char GROUND[] = "Ground";
inline constexpr char BALLOON[] = "Balloon";
inline constexpr char DISABLE_COLORING[] = "DisableColoring";
inline constexpr char STICKY_BOARD_WALL[] = "StickyBoardWall";

}  // namespace Tags

namespace Scenes {

inline constexpr char QEL_BASE[] = "QelBase";
inline constexpr char QEL_MAIN[] = "QelMain";
// The same text as Layers::CITY, though here it names a scene.
inline constexpr char CITY[] = "City";
// These run from 1 to 16 without a gap and without zero padding, so sorting them as text puts
// "Zoning10" before "Zoning2".
inline constexpr char ZONING1[] = "Zoning1";
inline constexpr char ZONING2[] = "Zoning2";
inline constexpr char ZONING3[] = "Zoning3";
inline constexpr char ZONING4[] = "Zoning4";
inline constexpr char ZONING5[] = "Zoning5";
inline constexpr char ZONING6[] = "Zoning6";
inline constexpr char ZONING7[] = "Zoning7";
inline constexpr char ZONING8[] = "Zoning8";
inline constexpr char ZONING9[] = "Zoning9";
inline constexpr char ZONING10[] = "Zoning10";
inline constexpr char ZONING11[] = "Zoning11";
inline constexpr char ZONING12[] = "Zoning12";
inline constexpr char ZONING13[] = "Zoning13";
inline constexpr char ZONING14[] = "Zoning14";
inline constexpr char ZONING15[] = "Zoning15";
inline constexpr char ZONING16[] = "Zoning16";

}  // namespace Scenes
