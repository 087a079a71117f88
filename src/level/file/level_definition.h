#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/objects/editor_template.h"
#include "board/orbs/orb_definition.h"
#include "core/tuning/level_tuning.h"
#include "level/rules/goals/goal_definition.h"
#include "pieces/model/piece_definition.h"

// The records of a level file. Their members are named as its keys are.

class Archive;
class Piece;

// The values that the launcher is given. Tiers are global: tier 1 is the number 2.
struct LevelShooterData {
  int _startTier = 1;
  std::vector<int> _weightsPiecesBag;  // Of consecutive tiers from the start tier on.
  bool _overrideAdaptiveShooter = false;
  AdaptiveShooterData adaptiveShooterData;
  std::vector<int> _customSpawnPieces;  // The tiers of the first moves.

  void Fields(Archive& archive);
};

// One room, and so one part of the board.
struct LevelRoom {
  std::string _levelBoardRef;  // The key of the part's template.
  float _ballSizeFactor = 1;
  LevelGoalsData _goalsData;  // The last room plays with the level's goals instead.
  std::string LevelBoardPartPath;

  // The ball that the room asks for if that is its only goal, else null. Such a room's lock eats that ball.
  const PieceDefinition* SinglePlainPieceGoal() const;
  void Fields(Archive& archive);
};

// What is on the board when the level starts.
struct LevelLayout {
  std::vector<PieceDefinition> _pieces;
  std::vector<EditorTemplate> _templates;
  std::vector<LevelRoom> _levelRooms;  // From the top down.
  // Saves the board during play, and resumes from it. No file can set it.
  bool NeedsToLoadFromPlayerData = false;

  void Fields(Archive& archive);
};

// The level's own orb, if it does not use the game's.
struct LevelOrbData {
  bool _orbOverriden = false;
  OrbDefinition _orbDef;

  void Fields(Archive& archive);
};

// The pieces that fireworks, or honey jars, never aim at.
struct BlackListData {
  std::vector<PieceLayerTypes> _fireworkLayerBlackList;
  std::vector<int> _fireworkPiecesBlackList;

  // By the piece's active layer or by its id.
  bool IsInLayerBlackLists(const Piece& piece) const;
  void Fields(Archive& archive);
};

// All of one level. A copy shares the goals and the board objects' definitions.
struct LevelData {
  int _availableMoves = 40;
  bool disableEndLevelSequence = false;
  LevelShooterData _levelShooterData;
  LevelGoalsData _levelGoalsData;
  LevelLayout _levelLayout;
  LevelOrbData _levelOrbData;
  BlackListData _fireworkData;
  BlackListData _honeyJarBlackListData;
  std::vector<int> _levelStarsThresholds;

  void OverrideMoves(int moves) { _availableMoves = moves; }
  void ClearGoals() { _levelGoalsData = {}; }
  void Fields(Archive& archive);
};

// A level as it was read from its file.
class LevelDefinition {
 public:
  LevelDefinition() = default;
  // For level tools: an empty level on one board, or a copy of another.
  LevelDefinition(std::string boardRef, std::vector<int> starThresholds);
  explicit LevelDefinition(const LevelData& levelData);

  // Null, after three error lines, for a text that cannot be read.
  static std::shared_ptr<LevelDefinition> Deserialize(std::string_view json, std::string name);
  // From an asset, such as "levels/level_001.json", after which it is named.
  static std::shared_ptr<LevelDefinition> Deserialize(const std::string& assetPath);
  static std::string Serialize(const LevelDefinition& definition);
  static std::string NameOfFile(const std::string& path);

  // The file's name without its extension: the key of the level's tweaks.
  const std::string& Name() const { return _name; }
  bool HasLevelData() const { return _levelData.has_value(); }
  // Throws unless HasLevelData.
  LevelData& GetLevelData() { return _levelData.value(); }
  const LevelData& GetLevelData() const { return _levelData.value(); }

  void Fields(Archive& archive);

 private:
  std::string _name;
  std::optional<LevelData> _levelData;
};
