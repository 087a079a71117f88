#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "board/objects/obstacles/obstacle_def.h"
#include "board/objects/portals/portal.h"
#include "board/objects/spawner/turn_based_spawner_def.h"
#include "core/config/remote_settings_system.h"
#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "game_support/game_test.h"
#include "level/file/level_definition.h"
#include "level/progression/levels_progression_data.h"
#include "level/sheets/level_records.h"
#include "pieces/model/piece_definition.h"
#include "pieces/model/piece_layer_def.h"
#include "pieces/model/piece_layer_types.h"
#include "ui/tutorials/tutorial_templates.h"

namespace {

// The kinds of power-up, blocker and board object that a level holds, named as the tutorials sheet names
// them. Ordinary balls are taught by the first level; a flower box's lead is part of its planter.
std::set<std::string> KindsIn(const LevelData& level) {
  std::set<std::string> kinds;
  for (const PieceDefinition& piece : level._levelLayout._pieces) {
    for (const auto& layer : piece.PieceLayerDefinitions()) {
      const PieceLayerTypes type = layer->LayerType();
      if (type == PieceLayerTypes::Merge) continue;
      kinds.insert(type == PieceLayerTypes::FlowerBoxLead ? "FlowerBox" : ToString(type));
    }
  }
  for (const EditorTemplate& object : level._levelLayout._templates) {
    const EditorTemplateDef* definition = object._templateDefinition.get();
    if (dynamic_cast<const ObstacleDef*>(definition)) kinds.insert("TurningArm");
    if (dynamic_cast<const PortalsTemplateDefinition*>(definition)) kinds.insert("Portal");
    if (dynamic_cast<const TurnBasedSpawnerDef*>(definition)) kinds.insert("Spawner");
  }
  if (level._levelLayout._levelRooms.size() > 1) kinds.insert("Rooms");
  return kinds;
}

}  // namespace

// A player meets each kind first in some level of the list; that level presents it, with a popup that
// the game can build.
TEST_F(GameTest, EveryKindIsPresentedAtTheFirstLevelThatBringsIt) {
  Boot();
  const auto& tutorials = *Service<RemoteSettingsSystem>().GetConfigModel<rcm::RCM_GameplayTutorials>();
  std::map<std::string, int> presentedAt;
  for (const auto* entry : tutorials.preboosters) {
    if (entry->isAvailable) presentedAt[entry->id] = entry->unlockLevel;
  }
  const auto popups = tutorial_templates::PresentedKinds();

  const auto& progression = tuning::Get<LevelsProgressionData>("LevelsProgression");
  std::set<std::string> met;
  for (int number = 1; number <= progression.GetAmountOfLevelsInProgression(); ++number) {
    const auto level = progression.LoadLevelDefByNumber(number);
    ASSERT_TRUE(level) << number;
    for (const std::string& kind : KindsIn(level->GetLevelData())) {
      if (!met.insert(kind).second) continue;
      SCOPED_TRACE(fmt::format("{} in level {}", kind, number));
      EXPECT_EQ(presentedAt.contains(kind) ? presentedAt[kind] : 0, number);
      EXPECT_TRUE(std::ranges::any_of(popups, [&](const auto& popup) { return popup.kind == kind; }));
    }
  }
  EXPECT_GE(met.size(), 30u) << "the list of levels was not read";
}
