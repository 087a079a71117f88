/*
 * Fills the list of systems for an attempt, taking what they work with from the gameplay object.
 * Each system keeps a reference to the pieces manager, which must therefore outlive the list.
 * Systems that wait for ready pieces subscribe in their constructors, so the order of the Add
 * calls is also the order of their subscriptions.
 */
#include "board/ball_eaters/ball_eater_systems.h"
#include "board/blockers/blocker_systems.h"
#include "board/chains/piece_chain_systems.h"
#include "board/merge/piece_chain_reactions_asset.h"
#include "board/merge/pieces_merge_system.h"
#include "board/objects/portals/portals_system.h"
#include "board/objects/water/piece_that_affects_water_system.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/pieces_manager.h"
#include "board/powerups/dynamite_and_star_systems.h"
#include "board/powerups/explosive_and_cannon_systems.h"
#include "board/powerups/piece_firework_system.h"
#include "board/powerups/piece_super_star_system.h"
#include "board/stickiness/stickiness_system.h"
#include "core/tuning/game_data.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/progression/levels_manager.h"
#include "level/rules/goals/goals_system.h"
#include "level/stage/level.h"
#include "level/systems/gameplay_systems.h"
#include "level/systems/turn_done_notifier_system.h"

// The order is that of every call, and in which the systems hear that a piece is ready to act. Merging must
// come first, and the notifier reaches only the turn-based systems above it.
void AddLevelSystems(GameplaySystems& systems, LevelsBasedGameplay& gameplay) {
  PiecesManager& pieces = gameplay.GetPiecesManager();
  OrbSystem& orb = gameplay.GetOrbSystem();
  ObjectManager& objects = gameplay.GetObjectManager();

  systems.Add<PiecesMergeSystem>(pieces, PieceChainReactionsAsset::Get(), orb);

  systems.Add<PieceDynamiteSystem>(pieces, gameplay.CameraController());
  systems.Add<PieceStarSystem>(pieces);
  systems.Add<PieceSuperStarSystem>(pieces, gameplay.GetGoalsSystem());

  systems.Add<PieceDivisibleBlockerSystem>(pieces);

  systems.Add<PieceCannonSystem>(pieces);

  systems.Add<ExplosiveBlockerSystem>(pieces, gameplay.CameraController());

  // The board's bounds are asked for here, once, so the current level must already be in place
  // when the systems are added.
  systems.Add<PieceFireworkSystem>(pieces, gameplay.GetGoalsSystem(), LevelSnapshot::Get(),
                                   gameplay.GetLevelsManager().GetCurrentLevel()->GetBoardCurrentBounds(0));

  systems.Add<PieceFlowerBoxLeadSystem>(pieces);

  // Ball eaters and room locks.
  systems.Add<PieceBallEaterSystem>(pieces, objects, orb, gameplay.GetHudController());
  systems.Add<PieceRoomLockSystem>(pieces, gameplay.GetGoalsSystem(), gameplay.GetMultipleRoomLevelSystem());

  // Chains, of both kinds.
  systems.Add<PieceChainSystem>(pieces);
  systems.Add<PieceChainSystemV2>(pieces);

  // CurrentGoals() is called while the list is being built, before any system's Init, so the goals
  // system must be able to answer by then.
  systems.Add<PieceGrassSystem>(pieces, gameplay.GetGoalsSystem().CurrentGoals());

  // Sticky walls.
  systems.Add<PieceStickyBoardWallSystem>(pieces);

  systems.Add<PieceBrickSystem>(pieces);

  // What raises and lowers water.
  systems.Add<PieceThatAffectsWaterSystem>(pieces, objects);

  // Portals.
  systems.Add<PortalsSystem>(pieces, objects, GameData::Get().GetPortalsData());

  // Its constructor searches the list as it stands and keeps what it finds. A turn-based system
  // added below would miss the notifier's call, though it would still get the OnTurnDone that
  // GameplaySystems sends to every system. The board objects are collected at the same moment, so
  // they must exist by now.
  systems.Add<TurnDoneNotifierSystem>(systems, pieces, objects);

  systems.Add<PieceHoneyJarSystem>(pieces);

  // Being last, it updates after all the other systems in a frame.
  systems.Add<StickinessSystem>(pieces, orb);
}
