#include "board/objects/object_kinds.h"

#include "board/objects/balloons/balloon.h"
#include "board/objects/editor_template.h"
#include "board/objects/obstacles/obstacle.h"
#include "board/objects/portals/portal.h"
#include "board/objects/spawner/turn_based_spawner.h"
#include "board/objects/walls/board_walls.h"
#include "board/objects/walls/shrinking_wall.h"
#include "board/objects/water/water.h"
#include "engine/assets/templates.h"
#include "engine/data/archive.h"

namespace {

// What a level file needs to name a kind of board object, and the game to build it.
struct ObjectKinds {
  RecordTypes<EditorTemplateDef> definitions;
  std::vector<std::pair<std::string, Node::Builder>> builders;

  // `Object` has a Build(Node& root); `typeTag` is the name of `Def`.
  template <class Object, class Def>
  void Add(const std::string& typeTag) {
    definitions.Add<Def>(typeTag);
    builders.emplace_back("Templates/" + typeTag, [](Node& root) { root.Add<Object>().Build(root); });
  }
};

// One line for each kind: kinds.Add<Water, WaterDef>("WaterDef");
ObjectKinds ListKinds() {
  ObjectKinds kinds;

  // Walls and bricks.
  kinds.Add<BoardWall, BoardWallDef>("BoardWallDef");
  kinds.Add<BoardWallBuilder, BoardWallBuilderDef>("BoardWallBuilderDef");
  kinds.Add<DestructibleBoardWall, DestructibleBoardWallDef>("DestructibleBoardWallDef");
  kinds.Add<ShrinkingWall, ShrinkingWallDef>("ShrinkingWallDef");
  kinds.Add<BricksBlockTemplate, BricksTemplateDefinition>("BricksTemplateDefinition");

  // Obstacles, portals, spawners, water and balloons.
  kinds.Add<Obstacle, ObstacleDef>("ObstacleDef");
  kinds.Add<Portal, PortalSectionDefinition>("PortalSectionDefinition");
  kinds.Add<PortalsTemplate, PortalsTemplateDefinition>("PortalsTemplateDefinition");
  kinds.Add<TurnBasedSpawner, TurnBasedSpawnerDef>("TurnBasedSpawnerDef");
  kinds.Add<Water, WaterDef>("WaterDef");
  kinds.Add<Balloon, BalloonDef>("BalloonDef");
  kinds.Add<BalloonRibbon, BalloonRibbonDef>("BalloonRibbonDef");

  return kinds;
}

const ObjectKinds& Kinds() {
  static const ObjectKinds kinds = ListKinds();
  return kinds;
}

}  // namespace

const RecordTypes<EditorTemplateDef>& EditorTemplateDef::Subtypes() { return Kinds().definitions; }

void RegisterBoardObjectTemplates() {
  for (const auto& [key, build] : Kinds().builders) templates::Register(key, build);
}
