#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "level/file/level_definition.h"

// What the level tool does to a level's records. Each edit adds pieces with fresh ids and returns them.
namespace level_edits {

enum class ChainKind { Steel, Golden };
enum class TileKind { Grass, FlowerBox };
enum class WallKind { Breakable, Sticky };

struct ChainEnds {
  Vec2 from{0};
  Vec2 to{0};
  // A piece at an end holds it, and the end is that piece's place; else the end is a fixed point.
  std::optional<int> fromPiece;
  std::optional<int> toPiece;
};

struct ChainOptions {
  ChainKind kind = ChainKind::Steel;
  int links = 8;
  bool breaksWhenAllAnchorsLeave = false;  // Golden chains only; else when any leaves.
};

// The level in `file`. Throws FileError when it cannot be read, std::invalid_argument when it holds no level.
std::shared_ptr<LevelDefinition> Load(const std::filesystem::path& file);
// The file afterwards holds the whole level, or is as it was. Throws FileError.
void Save(const std::filesystem::path& file, const LevelDefinition& level);

// "X,Y", and nothing more; throws std::invalid_argument for any other text.
Vec2 ParsePoint(const std::string& text);

// An empty level of one room.
LevelDefinition NewLevel(int moves, std::vector<int> starThresholds);

// A numbered ball, which chains may hang from. Throws std::invalid_argument for a number that no ball shows.
int AddBall(LevelData& level, Vec2 position, int value);
// Links lie evenly from one end to the other, sagging when there are more than the straight line holds.
// Throws std::invalid_argument for an end piece that the level lacks or that is a chain, or for fewer than
// two links or more than the board can hold.
int AddChain(LevelData& level, const ChainEnds& ends, const ChainOptions& options);
// `columns` by `rows` tiles one unit apart, from the bottom left one at `corner`. Flower boxes get a lead
// that ties them into one group. Neighbours join up in play, whichever of the sixteen shapes that takes.
std::vector<int> AddTiles(LevelData& level, TileKind kind, Vec2 corner, int columns, int rows, int health);
// Straight segments one unit long along each leg of the line through `points`, in one group. A leg that
// is not a whole number of units long ends where its last segment does, and the next leg starts there.
// Throws std::invalid_argument for fewer than two points.
std::vector<int> AddWall(LevelData& level, const std::vector<Vec2>& points, WallKind kind, int health);
// Another room on top; a level of several rooms plays on the long board.
void AddRoom(LevelData& level);

// What is wrong with the level, a line each; empty when nothing is.
std::vector<std::string> Check(const LevelData& level);

}  // namespace level_edits
