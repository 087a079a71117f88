/*
 * Turns a level's JSON into records and back. Each record's Fields pairs keys with members, and
 * reading and writing both go through that one list. Deserialize by path fetches the text and
 * hands it to the overload for text, which fills a definition and names it last. A DataError
 * raised in any of the nested Fields calls ends there as a log entry and a null.
 */
#include "level/file/level_definition.h"

#include "engine/base/logging.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/live/piece.h"

namespace {

// A read error says where in the text it arose; that path is all the call stack there is to show.
void LogFailure(const std::string& name, std::string_view message) {
  logging::Error("Failed to deserialize level {}!\n", name);
  logging::Error("{}\n", message);
  logging::Error("Callstack:\n LevelDefinition::Deserialize");
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::ranges::find(list, value) != list.end();
}

}  // namespace

void LevelShooterData::Fields(Archive& archive) {
  archive("_startTier", _startTier);
  archive("_weightsPiecesBag", _weightsPiecesBag);
  archive("_overrideAdaptiveShooter", _overrideAdaptiveShooter);
  archive("adaptiveShooterData", adaptiveShooterData);
  archive("_customSpawnPieces", _customSpawnPieces);
}

// The size is tested first because front() on an empty list is undefined. Two goals give null even
// if both are plain balls, and so does one ball that has another layer besides Merge. The caller
// does not own the result.
const PieceDefinition* LevelRoom::SinglePlainPieceGoal() const {
  const GoalList& goals = _goalsData.Goals();
  if (goals.size() != 1) return nullptr;
  const PieceDefinition& piece = goals.front()->PieceDef();
  return piece.GetAmountOfLayers() == 1 && piece.HasLayer(PieceLayerTypes::Merge) ? &piece : nullptr;
}

void LevelRoom::Fields(Archive& archive) {
  // An optional can tell a null in the file from a text, which a plain string could not. It starts
  // with the current value so that writing puts that out.
  std::optional<std::string> boardRef = _levelBoardRef;
  archive("_levelBoardRef", boardRef);
  if (!boardRef) throw DataError("_levelBoardRef: expected a text, not null");
  _levelBoardRef = *boardRef;
  archive("_ballSizeFactor", _ballSizeFactor);
  archive("_goalsData", _goalsData);
  archive("LevelBoardPartPath", LevelBoardPartPath);
}

void LevelLayout::Fields(Archive& archive) {
  archive("_pieces", _pieces);
  archive("_templates", _templates);
  archive("_levelRooms", _levelRooms);
}

void LevelOrbData::Fields(Archive& archive) {
  archive("_orbOverriden", _orbOverriden);
  archive("_orbDef", _orbDef);
}

// A piece without an active layer can still be listed by its id.
bool BlackListData::IsInLayerBlackLists(const Piece& piece) const {
  const Ref<PieceLayer> layer = piece.ActiveLayer();
  return (layer && Contains(_fireworkLayerBlackList, layer->LayerType())) ||
         Contains(_fireworkPiecesBlackList, piece.Id());
}

void BlackListData::Fields(Archive& archive) {
  archive("_fireworkLayerBlackList", _fireworkLayerBlackList);
  archive("_fireworkPiecesBlackList", _fireworkPiecesBlackList);
}

void LevelData::Fields(Archive& archive) {
  archive("_availableMoves", _availableMoves);
  archive("disableEndLevelSequence", disableEndLevelSequence);
  archive("_levelShooterData", _levelShooterData);
  archive("_levelGoalsData", _levelGoalsData);
  archive("_levelLayout", _levelLayout);
  archive("_levelOrbData", _levelOrbData);
  archive("_fireworkData", _fireworkData);
  // This is the same record as the fireworks' one, so the keys inside it are also
  // _fireworkLayerBlackList and _fireworkPiecesBlackList.
  archive("_honeyJarBlackListData", _honeyJarBlackListData);
  archive("_levelStarsThresholds", _levelStarsThresholds);
}

// The optional is filled before the body, which writes through it. The name stays empty.
LevelDefinition::LevelDefinition(std::string boardRef, std::vector<int> starThresholds)
    : _levelData(LevelData{}) {
  _levelData->_levelLayout._levelRooms.push_back({._levelBoardRef = std::move(boardRef)});
  _levelData->_levelStarsThresholds = std::move(starThresholds);
}

LevelDefinition::LevelDefinition(const LevelData& levelData) : _levelData(levelData) {}

std::shared_ptr<LevelDefinition> LevelDefinition::Deserialize(std::string_view json, std::string name) {
  auto definition = std::make_shared<LevelDefinition>();
  try {
    records::Read(Json::Parse(json), *definition);
  } catch (const DataError& error) {
    LogFailure(name, error.what());
    return nullptr;
  }
  // Moved only now, since the catch block still needs the name for its log.
  definition->_name = std::move(name);
  return definition;
}

std::shared_ptr<LevelDefinition> LevelDefinition::Deserialize(const std::string& assetPath) {
  if (const auto text = files::ReadAsset(assetPath)) return Deserialize(*text, NameOfFile(assetPath));
  LogFailure(NameOfFile(assetPath), "There is no asset " + assetPath);
  return nullptr;
}

// The name is not written, as Fields does not list it; a reader has to supply it again.
std::string LevelDefinition::Serialize(const LevelDefinition& definition) {
  return records::Write(definition).Dump(2);
}

std::string LevelDefinition::NameOfFile(const std::string& path) { return files::Path(path).stem().string(); }

void LevelDefinition::Fields(Archive& archive) { archive("_levelData", _levelData); }
