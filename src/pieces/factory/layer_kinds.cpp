/*
 * Holds one compile-time table that ties each piece layer type to its level-file tag, its
 * definition class and the code that builds its template. Reading definitions by tag, creating one
 * by type and building templates all draw on this table, so a new layer is introduced by adding a
 * row. Some rows add only a further tag for a type and carry no builder, and the factory passes
 * over them.
 */
#include "pieces/factory/layer_kinds.h"

#include <stdexcept>

#include "engine/data/archive.h"

// Balls
#include "pieces/layers/merge/piece_layer_merge.h"

// Power-ups, explosives and cannons
#include "pieces/layers/explosives/piece_layer_cannon.h"
#include "pieces/layers/explosives/piece_layer_explosive_blocker.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/layers/powerups/piece_layer_golden.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"

// Blockers, containers and goals
#include "pieces/layers/blockers/animals.h"
#include "pieces/layers/blockers/barrels.h"
#include "pieces/layers/blockers/boxes.h"
#include "pieces/layers/blockers/bricks.h"
#include "pieces/layers/blockers/containers.h"
#include "pieces/layers/blockers/divisible_blockers.h"
#include "pieces/layers/blockers/honey_jar.h"
#include "pieces/layers/blockers/tiles/flower_box.h"
#include "pieces/layers/blockers/tiles/grass.h"
#include "pieces/layers/blockers/water_blockers.h"
#include "pieces/layers/goal/piece_layer_goal.h"

// Ball eaters
#include "pieces/layers/ball_eaters/piece_layer_lock.h"
#include "pieces/layers/ball_eaters/piece_layer_pig.h"
#include "pieces/layers/ball_eaters/piece_layer_present_box.h"

// Walls and chains
#include "pieces/layers/chains/piece_layer_chain.h"
#include "pieces/layers/chains/piece_layer_chain_v2.h"
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"
#include "pieces/layers/walls/piece_layer_shrinking_wall.h"
#include "pieces/layers/walls/piece_layer_sticky_board_wall.h"

namespace {

// A further class that level files may name for a type.
template <class LayerDef>
constexpr LayerKind Tag(PieceLayerTypes type, std::string_view typeTag) {
  // The lambdas capture nothing, which lets the whole row be a constant expression. The null at
  // the end is the builder, and it marks the row as a tag only.
  return {type, typeTag, []() -> std::shared_ptr<PieceLayerDef> { return std::make_shared<LayerDef>(); },
          [](RecordTypes<PieceLayerDef>& types, std::string_view tag) { types.Add<LayerDef>(tag); }, nullptr};
}

// The layer class brings its definition class, and its Build is the template.
template <class Layer>
constexpr LayerKind Kind(PieceLayerTypes type, std::string_view typeTag) {
  // Starts from a tag row for the layer's own Definition and fills in the builder, so the two
  // sorts of row cannot differ in how definitions are created or listed.
  LayerKind kind = Tag<typename Layer::Definition>(type, typeTag);
  // The layer is added to the root node first and then builds the rest of the template on that
  // same node.
  kind.build = [](Node& root) { root.Add<Layer>().Build(root); };
  return kind;
}

using enum PieceLayerTypes;

// Each type needs one Kind row; Tag rows come on top of it, as for Box, which can be read under
// two tags. The tag is spelled out because it does not always follow the layer's name: Lock uses
// "PieceLayerBallEaterDef" and ChainV2 uses "PieceLayerChainDefV2". Changing a tag would stop
// level files that name the old one from matching it.
constexpr LayerKind kLayerKinds[] = {
    // Balls
    Kind<PieceLayerMerge>(Merge, "PieceLayerMergeDef"),

    // Power-ups, explosives and cannons
    Kind<PieceLayerDynamite>(Dynamite, "PieceLayerDynamiteDef"),
    Kind<PieceLayerFirework>(Firework, "PieceLayerFireworkDef"),
    Kind<PieceLayerGolden>(Golden, "PieceLayerGoldenDef"),
    Kind<PieceLayerStar>(Star, "PieceLayerStarDef"),
    Kind<PieceLayerSuperStar>(SuperStar, "PieceLayerSuperStarDef"),
    Kind<PieceLayerBomb>(Bomb, "PieceLayerBombDef"),
    Kind<PieceLayerTNT>(TNT, "PieceLayerTNTDef"),
    Kind<PieceLayerCannon>(Cannon, "PieceLayerCannonDef"),
    Kind<PieceLayerPhysicsCannon>(PhysicsCannon, "PieceLayerPhysicsCannonDef"),

    // Blockers, containers and goals
    Kind<PieceLayerBox>(Box, "PieceLayerBoxDef"),
    Tag<PieceLayerBaseBoxDef>(Box, "PieceLayerBaseBoxDef"),
    Kind<PieceLayerPaperBox>(PaperBox, "PieceLayerPaperBoxDef"),
    Kind<PieceLayerFan>(Fan, "PieceLayerFanDef"),
    Kind<PieceLayerBoxMetal>(BoxMetal, "PieceLayerBoxMetalDef"),
    Kind<PieceLayerBarrel>(Barrel, "PieceLayerBarrelDef"),
    Kind<PieceLayerTrunk>(Trunk, "PieceLayerTrunkDef"),
    Kind<PieceLayerIce>(Ice, "PieceLayerIceDef"),
    Kind<PieceLayerCage>(Cage, "PieceLayerCageDef"),
    Kind<PieceLayerGoal>(Goal, "PieceLayerGoalDef"),
    Kind<PieceLayerButterfly>(Butterfly, "PieceLayerButterflyDef"),
    Kind<PieceLayerBirdCage>(BirdCage, "PieceLayerBirdCageDef"),
    Kind<PieceLayerBricks>(Bricks, "PieceLayerBricksDef"),
    Kind<PieceLayerRock>(Rock, "PieceLayerRockDef"),
    Kind<PieceLayerYarnBall>(YarnBall, "PieceLayerYarnBallDef"),
    Kind<PieceLayerFlowerBox>(FlowerBox, "PieceLayerFlowerBoxDef"),
    Kind<PieceLayerFlowerBoxLead>(FlowerBoxLead, "PieceLayerFlowerBoxLeadDef"),
    Kind<PieceLayerGrass>(Grass, "PieceLayerGrassDef"),
    Kind<PieceLayerHoneyJar>(HoneyJar, "PieceLayerHoneyJarDef"),
    Kind<PieceLayerWaterBottle>(WatterBottle, "PieceLayerWaterBottleDef"),
    Kind<PieceLayerWaterSponge>(WaterSponge, "PieceLayerWaterSpongeDef"),

    // Ball eaters
    Kind<PieceLayerLock>(Lock, "PieceLayerBallEaterDef"),
    Kind<PieceLayerPig>(Pig, "PieceLayerPigDef"),
    Kind<PieceLayerPresentBox>(PresentBox, "PieceLayerPresentBoxDef"),

    // Walls and chains
    Kind<PieceLayerDestructibleBoardWall>(DestructibleBoardWall, "PieceLayerDestructibleBoardWallDef"),
    Kind<PieceLayerStickyBoardWall>(StickyBoardWall, "PieceLayerStickyBoardWallDef"),
    Kind<PieceLayerShrinkingWall>(ShrinkingWall, "PieceLayerShrinkingWallDef"),
    Kind<PieceLayerChain>(Chain, "PieceLayerChainDef"),
    Kind<PieceLayerChainV2>(ChainV2, "PieceLayerChainDefV2"),
};

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const LayerKind> LayerKinds() { return kLayerKinds; }

// The key is the prefix plus the type's text from ToString, so a change to that text changes the
// key as well.
std::string LayerTemplateKey(PieceLayerTypes type) { return "Layers/" + ToString(type); }

const RecordTypes<PieceLayerDef>& PieceLayerDef::Subtypes() {
  // Filled once, on the first call, which the language makes safe even when threads race to it;
  // later calls return the same object.
  static const RecordTypes<PieceLayerDef> types = [] {
    RecordTypes<PieceLayerDef> listed;
    // Lists the tag-only rows too, unlike the factory below, since a level file may name any of
    // these tags.
    for (const LayerKind& kind : kLayerKinds) kind.listDef(listed, kind.typeTag);
    return listed;
  }();
  return types;
}

// Makes a new definition on each call by walking the table to the first matching row.
std::shared_ptr<PieceLayerDef> PieceLayerDefsFactory::CreatePieceLayerDef(PieceLayerTypes layerType) {
  for (const LayerKind& kind : kLayerKinds) {
    // The builder test picks the main definition of a type with several rows. Box matches both
    // PieceLayerBoxDef and PieceLayerBaseBoxDef, but only the first has a builder, so the result
    // does not depend on the order of the rows.
    if (kind.type == layerType && kind.build) return kind.createDef();
  }
  // Reached by a type with no Kind row. The caller gets an exception, never a null pointer.
  throw std::invalid_argument("there is no layer of the type " + ToString(layerType));
}
