/*
 * Turns one command line into one edit or check of a level file. The parser fills the local
 * variables, the level is then loaded or made anew, the chosen subcommand works on it in memory,
 * and the file is written at the very end. A refused edit therefore returns before Save and leaves
 * the file alone. The exit code is 0 for success, 1 when the check finds problems and 2 when the
 * work could not be done; a bad command line ends with the parser's own code.
 */
#include <CLI/CLI.hpp>

#include "engine/base/logging.h"
#include "engine/system/files.h"
#include "level/level_edits.h"

namespace {

// at() throws when a number is missing. The options below demand exactly two, and an end left out
// of a chain is tested for emptiness before it gets here.
Vec2 Point(const std::vector<float>& xy) { return {xy.at(0), xy.at(1)}; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App parser(
      "Lays out chains, walls, tiles and rooms in a Doubleton level file, and checks it; see "
      "docs/level-tool.md.",
      "level-tool");
  // Exactly one subcommand, so only one of the branches further down does its work.
  parser.require_subcommand(1);
  std::string file;
  // Belongs to the main parser and not to a subcommand, so every command takes the file in the
  // same way.
  parser.add_option("FILE", file, "The level file, such as assets/levels/level_047.json")
      ->required()
      ->type_name("");

  // The parser writes into these variables through references, so they must outlive the parse. An
  // option that is not given leaves the value set here.
  int moves = 25;
  std::vector<int> stars{500, 1000, 1500};
  CLI::App& create = *parser.add_subcommand("new", "Writes an empty level of one room");
  create.add_option("--moves", moves, "Shots the player has")->type_name("N")->capture_default_str();
  create.add_option("--stars", stars, "The three star thresholds")
      ->expected(3)
      ->delimiter(',')
      ->option_text("A,B,C");

  std::vector<float> at;
  int value = 8;
  CLI::App& ball = *parser.add_subcommand("ball", "Adds a numbered ball at X,Y");
  // The delimiter splits "3,4" into two numbers, and both are required.
  ball.add_option("XY", at, "Where, as X,Y")
      ->required()
      ->expected(2)
      ->delimiter(',')
      ->option_text("REQUIRED");
  ball.add_option("--value", value, "The number it shows")->type_name("N")->capture_default_str();

  std::vector<float> from;
  std::vector<float> to;
  // Optional, so that leaving the piece out differs from naming any id; an empty one makes the end
  // a fixed point.
  std::optional<int> fromPiece;
  std::optional<int> toPiece;
  level_edits::ChainOptions chainOptions;
  bool golden = false;
  bool all = false;
  CLI::App& chain = *parser.add_subcommand("chain", "Lays a chain of links between two points or pieces");
  chain.add_option("--from", from, "The first end")->expected(2)->delimiter(',')->option_text("X,Y");
  chain.add_option("--to", to, "The second end")->expected(2)->delimiter(',')->option_text("X,Y");
  chain.add_option("--from-piece", fromPiece, "The piece that holds the first end")->type_name("PIECE");
  chain.add_option("--to-piece", toPiece, "The piece that holds the second end")->type_name("PIECE");
  chain.add_option("--links", chainOptions.links, "How many links; more than reach straight make it sag")
      ->type_name("N")
      ->capture_default_str();
  chain.add_flag("--golden", golden, "The kind that holds its pieces upright");
  chain.add_flag("--all", all, "A golden chain breaks when all its pieces have left, not the first");

  std::vector<float> corner;
  int columns = 1;
  int rows = 1;
  // Shared by `tiles` and `wall`, which cannot both be given in one run.
  int health = 1;
  std::string tileKind = "grass";
  CLI::App& tiles = *parser.add_subcommand("tiles", "Lays a rectangle of grass or flower boxes");
  // Other words are refused during the parse, so further down whatever is not "grass" must be
  // "flowerbox".
  tiles.add_option("KIND", tileKind, "grass or flowerbox")
      ->required()
      ->type_name("")
      ->check(CLI::IsMember({"grass", "flowerbox"}));
  tiles.add_option("--at", corner, "The bottom left tile")
      ->required()
      ->expected(2)
      ->delimiter(',')
      ->option_text("X,Y REQUIRED");
  tiles.add_option("--size", columns, "Tiles across")->type_name("N")->capture_default_str();
  tiles.add_option("--rows", rows, "Tiles up")->type_name("N")->capture_default_str();
  tiles.add_option("--health", health, "Hits that each grass tile, or the whole planter, takes")
      ->type_name("N")
      ->capture_default_str();

  // Kept as text, since the number of points varies; ParsePoint takes each one apart later.
  std::vector<std::string> wallPoints;
  std::string wallKind = "breakable";
  CLI::App& wall = *parser.add_subcommand("wall", "Lays a wall of unit segments along a line through points");
  wall.add_option("POINTS", wallPoints, "Two points or more, each X,Y")
      ->required()
      ->expected(2, 64)
      ->option_text("X,Y ... REQUIRED");
  wall.add_option("--kind", wallKind, "breakable or sticky")
      ->type_name("KIND")
      ->check(CLI::IsMember({"breakable", "sticky"}))
      ->capture_default_str();
  // The limit of 3 is enforced by AddWall, not by the parser.
  wall.add_option("--health", health, "Hits that each segment takes, 3 at most")
      ->type_name("N")
      ->capture_default_str();

  CLI::App& room = *parser.add_subcommand("room", "Adds a room above the others");
  CLI::App& check =
      *parser.add_subcommand("check", "Prints what is wrong with the level; fails if anything is");

  // Returns from main on a bad command line and after printing help, before any level file is
  // opened.
  CLI11_PARSE(parser, argc, argv);

  std::shared_ptr<LevelDefinition> level;
  try {
    // A subcommand converts to true when it was given on the command line; the branches below rely
    // on the same.
    if (create) {
      // A level that is there already is kept: it may hold hours of work.
      if (files::Exists(file))
        throw std::invalid_argument(file + " is there already; remove it to start anew");
      // Nothing is on disk yet; the file appears with the Save at the end.
      level = std::make_shared<LevelDefinition>(level_edits::NewLevel(moves, stars));
    } else {
      level = level_edits::Load(file);
    }
  } catch (const std::invalid_argument& error) {
    fmt::print(stderr, "level-tool: {}\n", error.what());
    // Not 1, which `check` returns for a level with problems, so a script can tell the two apart.
    return 2;
  } catch (const FileError& error) {
    fmt::print(stderr, "level-tool: {}\n", error.what());
    return 2;
  }
  LevelData& data = level->GetLevelData();

  try {
    if (ball) fmt::print("piece {}\n", level_edits::AddBall(data, Point(at), value));
    if (chain) {
      // Each end needs a point or a piece. When both are given, the piece wins in EndOf.
      if ((from.empty() && !fromPiece) || (to.empty() && !toPiece)) {
        fmt::print(stderr, "level-tool: a chain needs --from or --from-piece, and --to or --to-piece\n");
        return 2;
      }
      chainOptions.kind = golden ? level_edits::ChainKind::Golden : level_edits::ChainKind::Steel;
      chainOptions.breaksWhenAllAnchorsLeave = all;
      // The zero only fills the place of a point that was not given: the test above made sure that
      // a piece holds that end.
      const level_edits::ChainEnds ends{from.empty() ? Vec2(0) : Point(from),
                                        to.empty() ? Vec2(0) : Point(to), fromPiece, toPiece};
      fmt::print("piece {}\n", level_edits::AddChain(data, ends, chainOptions));
    }
    if (tiles) {
      const auto kind = tileKind == "grass" ? level_edits::TileKind::Grass : level_edits::TileKind::FlowerBox;
      for (const int id : level_edits::AddTiles(data, kind, Point(corner), columns, rows, health)) {
        fmt::print("piece {}\n", id);
      }
    }
    if (wall) {
      std::vector<Vec2> points;
      // All points are read before the wall is begun, so a bad one stops the command with the
      // level unchanged.
      for (const std::string& text : wallPoints) points.push_back(level_edits::ParsePoint(text));
      const auto kind =
          wallKind == "sticky" ? level_edits::WallKind::Sticky : level_edits::WallKind::Breakable;
      for (const int id : level_edits::AddWall(data, points, kind, health)) fmt::print("piece {}\n", id);
    }
    if (room) level_edits::AddRoom(data);
  } catch (const std::invalid_argument& error) {
    fmt::print(stderr, "level-tool: {}\n", error.what());
    return 2;
  }

  // Returns before the Save, so checking never rewrites the file.
  if (check) {
    const std::vector<std::string> problems = level_edits::Check(data);
    for (const std::string& problem : problems) fmt::print("{}: {}\n", file, problem);
    return problems.empty() ? 0 : 1;
  }
  try {
    level_edits::Save(file, *level);
  } catch (const FileError& error) {
    fmt::print(stderr, "level-tool: the level was not written: {}\n", error.what());
    return 2;
  }
  return 0;
}
