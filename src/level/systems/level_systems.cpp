#include "board/merge/piece_chain_reactions_asset.h"
#include "board/merge/pieces_merge_system.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/pieces_manager.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/systems/gameplay_systems.h"
#include "level/systems/turn_done_notifier_system.h"

// The order is that of every call, and in which the systems hear that a piece is ready to act. Merging must
// come first, and the notifier reaches only the turn-based systems above it.
void AddLevelSystems(GameplaySystems& systems, LevelsBasedGameplay& gameplay) {
  PiecesManager& pieces = gameplay.GetPiecesManager();
  OrbSystem& orb = gameplay.GetOrbSystem();
  ObjectManager& objects = gameplay.GetObjectManager();

  systems.Add<PiecesMergeSystem>(pieces, PieceChainReactionsAsset::Get(), orb);

  // Dynamite, stars and super stars.

  // Rocks.

  // Cannons.

  // Bombs and TNT.

  // Fireworks.

  // Flower boxes.

  // Ball eaters and room locks.

  // Chains, of both kinds.

  // Grass.

  // Sticky walls.

  // Bricks.

  // What raises and lowers water.

  // Portals.

  systems.Add<TurnDoneNotifierSystem>(systems, pieces, objects);

  // Honey jars.

  // Stickiness.
}
