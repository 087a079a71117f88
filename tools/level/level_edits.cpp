/*
 * Builds and checks a level's records in memory. Load turns a file into a level, the Add functions
 * append to its layout, Check reads it all without changing it, and Save writes it back. A new
 * piece takes its id from NextId just before it is built and must be pushed before the next id is
 * asked for, since NextId sees only what the layout already holds. The adders test their arguments
 * and throw before they change the level, while Check gathers lines of text and goes on. Chains
 * are tied to their holders by id, and laying and checking both find the holding point through
 * ChainPoint, so the two agree on where an end is.
 */
#include "level/level_edits.h"

#include <map>
#include <set>
#include <stdexcept>

#include <fmt/ranges.h>

#include "board/objects/walls/board_wall_defs.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "level/file/level_limits.h"
#include "level/stage/board_measures.h"
#include "pieces/layers/blockers/tiles/flower_box.h"
#include "pieces/layers/blockers/tiles/grass.h"
#include "pieces/layers/chains/piece_layer_chain.h"
#include "pieces/layers/chains/piece_layer_chain_v2.h"

namespace level_edits {

namespace {

// Positions are measured across from the middle of the board, so Check compares this with the
// absolute value of x.
constexpr float kWallX = board_measures::kWidth / 2;
constexpr float kMostLinkStretch = 0.25f;  // Of a link's length, before the joints snap the links together.
// In board units, not a share of a link. LinkRecords moves a link by no more than about a
// thousandth on each axis, so its rounding cannot use this up.
constexpr float kMostAnchorGap = 0.3f;
// AddWall counts and spaces segments by this, and ChainPoint takes half of it to find a segment's
// middle.
constexpr float kWallSegmentLength = 1;
constexpr int kMostWallLives = 3;  // As many as its art shows.

// A number that a ball can show: 2 to 2048, then 4K to 2048K, and so on.
bool IsBallValue(PieceValue value) {
  // The tier is turned back into a value and compared with the one given. A number between two
  // steps, such as 6, fails because no tier gives it back. Zero and negative values get tier 0
  // without GetTierGlobal being asked.
  const int tier = value.PieceValueInScale() > 0 ? value.GetTierGlobal() : 0;
  return tier >= PieceValue::TIER_FIRST_SCALE_START &&
         PieceValue::CreatePieceValueFromGlobalTier(tier) == value;
}

// From the floor of the lowest room to the top of the highest.
float BoardHeight(const LevelData& level) {
  // A level without rooms counts as one room. The minimum also keeps the unsigned rooms - 1 from
  // wrapping round to a huge number. Three rooms give kHeight plus two room lengths.
  const size_t rooms = std::max<size_t>(level._levelLayout._levelRooms.size(), 1);
  return board_measures::kHeight + board_measures::kRoomLength * float(rooms - 1);
}

// One above the highest id in the layout, so gaps are not filled: ids 1, 2 and 7 give 8, and an
// empty layout gives 1. Two calls with no push between them return the same id.
int NextId(const LevelData& level) {
  int id = 0;
  for (const PieceDefinition& piece : level._levelLayout._pieces) id = std::max(id, piece.Id());
  return id + 1;
}

// Gives the first piece with the id, or null. The pointer leads into the layout itself, so use it
// before pieces are added or removed, as the callers here do.
const PieceDefinition* FindPiece(const LevelData& level, int id) {
  for (const PieceDefinition& piece : level._levelLayout._pieces) {
    if (piece.Id() == id) return &piece;
  }
  return nullptr;
}

// Where a chain is fastened to a piece: the middle of a straight wall segment, else its centre.
Vec3 ChainPoint(const PieceDefinition& piece) {
  for (const auto& layer : piece.PieceLayerDefinitions()) {
    const auto* wall = dynamic_cast<const PieceLayerDestructibleBoardWallDef*>(layer.get());
    if (wall && wall->Type() == EDestructibleBoardWallAssetType::Straight) {
      // A segment's position is its starting end, as AddWall lays it, so the middle is half a
      // length along its own right: one at (2, 3) that runs to the right is held at (2.5, 3). The
      // rotation is normalized first because one of another length would shift the point.
      return piece.Position() + math::Normalized(piece.Rotation()) * axis::Right * (kWallSegmentLength / 2);
    }
  }
  return piece.Position();
}

// The chain layer of the piece, of either kind.
const PieceLayerChainDefBase* ChainOf(const PieceDefinition& piece) {
  for (const auto& layer : piece.PieceLayerDefinitions()) {
    // The cast to the shared base matches both kinds of chain. If a piece had two such layers, the
    // first would count.
    if (const auto* chain = dynamic_cast<const PieceLayerChainDefBase*>(layer.get())) return chain;
  }
  return nullptr;
}

// Turns one end of a new chain into a place. A given piece wins and the point is then not looked
// at. AddChain calls this before it changes the level, so a throw here leaves nothing half done.
Vec3 EndOf(const LevelData& level, Vec2 point, std::optional<int> piece) {
  if (!piece) return Vec3(point, 0);
  const PieceDefinition* found = FindPiece(level, *piece);
  if (!found) throw std::invalid_argument(fmt::format("there is no piece {} to hang the chain from", *piece));
  if (ChainOf(*found)) throw std::invalid_argument(fmt::format("piece {} is a chain itself", *piece));
  return ChainPoint(*found);
}

// Short enough to read in the file, fine enough for play.
float Rounded(float value, float step) { return std::round(value / step) * step; }

std::vector<ChainLinkDef> LinkRecords(Vec3 from, Vec3 to, int count) {
  std::vector<ChainLinkDef> links;
  for (const chain_links::LinkPose& pose : chain_links::Lay(from, to, count)) {
    const Vec3 position(Rounded(pose.position.x, 0.001f), Rounded(pose.position.y, 0.001f), 0);
    // The four parts are rounded separately, so the stored rotation can be a hair off unit length.
    const Quat& q = pose.rotation;
    const Quat rotation(Rounded(q.w, 0.0001f), Rounded(q.x, 0.0001f), Rounded(q.y, 0.0001f),
                        Rounded(q.z, 0.0001f));
    // The size is read before the push, so it is this link's index: the flag is false for links 0,
    // 2 and 4 and true for 1, 3 and 5.
    links.push_back({position, rotation, links.size() % 2 == 1, true});
  }
  return links;
}

// Tests the spacing of neighbouring links first, then the two ends against what holds them. Each
// fault adds a line and the checks go on, so a bad first end does not hide a bad second one.
void CheckChain(const LevelData& level, const PieceDefinition& piece, const PieceLayerChainDefBase& chain,
                std::vector<std::string>& problems) {
  const std::vector<ChainLinkDef>& links = chain.Links();
  if (links.empty()) return;  // The piece's own check says so.
  for (size_t i = 1; i < links.size(); ++i) {
    const float gap = glm::distance(links[i - 1].position, links[i].position);
    // Links that are crowded together are reported as well as stretched ones: were a link 1 long,
    // gaps from 0.75 to 1.25 would pass.
    if (std::abs(gap - chain_links::kLength) > kMostLinkStretch * chain_links::kLength) {
      problems.push_back(fmt::format("chain {}: links {} and {} are {:.2f} apart, not {:.2f}", piece.Id(),
                                     i - 1, i, gap, chain_links::kLength));
    }
  }
  for (const auto& [id, point, end, name] :
       {std::tuple{chain.Anchor1Id(), chain.Anchor1Pos(), links.front(), "first"},
        std::tuple{chain.Anchor2Id(), chain.Anchor2Pos(), links.back(), "second"}}) {
    Vec3 anchor = point;
    // A negative id means a fixed point; AddChain writes -1. With a piece, its present place
    // replaces the stored point, so a holder that was moved after the chain was laid shows up in
    // the gap test below.
    if (id >= 0) {
      const PieceDefinition* held = FindPiece(level, id);
      if (!held) {
        problems.push_back(
            fmt::format("chain {}: its {} end names piece {}, which is not there", piece.Id(), name, id));
        // Without the piece there is no place to measure from, so only this end's gap test is
        // skipped.
        continue;
      }
      if (ChainOf(*held))
        problems.push_back(fmt::format("chain {}: its {} end is another chain", piece.Id(), name));
      anchor = ChainPoint(*held);
    }
    if (glm::distance(anchor, end.position) > kMostAnchorGap) {
      problems.push_back(fmt::format("chain {}: its {} link is {:.2f} away from the end it hangs from",
                                     piece.Id(), name, glm::distance(anchor, end.position)));
    }
  }
}

void CheckFlowerLead(const LevelData& level, const PieceDefinition& piece,
                     std::vector<std::string>& problems) {
  // A piece without a lead layer gives null here and is passed over.
  const auto* lead = dynamic_cast<const PieceLayerFlowerBoxLeadDef*>(
      piece.GetLayerDefByType(PieceLayerTypes::FlowerBoxLead));
  if (!lead) return;
  for (const int member : lead->MembersID()) {
    const PieceDefinition* box = FindPiece(level, member);
    // A member must both exist and carry the box layer, so an id that now belongs to some other
    // kind of piece is reported too.
    if (!box || !box->HasLayer(PieceLayerTypes::FlowerBox)) {
      problems.push_back(fmt::format("flower group {}: member {} is no flower box", piece.Id(), member));
    }
  }
}

// Kinds that only the layout puts on the board: no spawner, present or split makes more of them.
bool OnlyLaidOut(PieceLayerTypes type) {
  using enum PieceLayerTypes;
  return type == Chain || type == ChainV2 || type == DestructibleBoardWall || type == StickyBoardWall;
}

// A goal that collects such a kind can ask for no more of it than the board holds.
void CheckGoalAmounts(const LevelData& level, std::vector<std::string>& problems) {
  // Reading a kind that was never counted adds it with 0, which is the right answer for the
  // comparisons below.
  std::map<PieceLayerTypes, int> onBoard;
  // Chains that hold a piece: one between two fixed points never goes.
  std::map<PieceLayerTypes, int> breakable;
  for (const PieceDefinition& piece : level._levelLayout._pieces) {
    for (const PieceLayerTypes type : piece.GetListOfLayerTypes()) ++onBoard[type];
    const PieceLayerChainDefBase* chain = ChainOf(piece);
    // One held end is enough for a chain to count as breakable.
    if (chain && (chain->Anchor1Id() >= 0 || chain->Anchor2Id() >= 0)) ++breakable[chain->LayerType()];
  }
  for (const auto& goal : level._levelGoalsData.Goals()) {
    const PieceDefinition& wanted = goal->PieceDef();
    // The counts are kept for single layer types, so goals for numbered balls, for several layers
    // together or of another type than Collect are passed over. Exactly one layer is left, which
    // makes front() below valid.
    if (wanted.GetAmountOfLayers() != 1 || wanted.HasLayer(PieceLayerTypes::Merge) ||
        goal->GetGoalType() != GoalType::Collect) {
      continue;
    }
    const PieceLayerTypes type = wanted.GetListOfLayerTypes().front();
    // The total is tested first, so a goal gets one line at most. With three chains of a kind, two
    // of them holding pieces, a goal of 4 fails here, a goal of 3 fails in the next branch and a
    // goal of 2 passes.
    if (OnlyLaidOut(type) && goal->Amount() > onBoard[type]) {
      problems.push_back(fmt::format("a goal asks for {} {}, and the board holds {}", goal->Amount(),
                                     ToString(type), onBoard[type]));
    } else if ((type == PieceLayerTypes::Chain || type == PieceLayerTypes::ChainV2) &&
               goal->Amount() > breakable[type]) {
      problems.push_back(
          fmt::format("a goal asks for {} {}, and {} of the board's hold a piece, without which "
                      "a chain never goes",
                      goal->Amount(), ToString(type), breakable[type]));
    }
  }
}

}  // namespace

std::shared_ptr<LevelDefinition> Load(const std::filesystem::path& file) {
  const std::string text = files::Read(file);
  auto level = LevelDefinition::Deserialize(text, LevelDefinition::NameOfFile(file.string()));
  // No definition and a definition without level data end in the same error, so a caller may go
  // straight to GetLevelData.
  if (!level || !level->HasLevelData()) throw std::invalid_argument(file.string() + " is not a level file");
  return level;
}

void Save(const std::filesystem::path& file, const LevelDefinition& level) {
  files::Write(file, LevelDefinition::Serialize(level) + "\n");
}

Vec2 ParsePoint(const std::string& text) {
  Vec2 point{0};
  int read = 0;
  // %n stores how many characters were read but is not counted in the result, hence 2. "1,2" reads
  // 3 of 3 and passes; "1,2x" reads 3 of 4 and is refused.
  if (std::sscanf(text.c_str(), "%f,%f%n", &point.x, &point.y, &read) != 2 || read != int(text.size()))
    throw std::invalid_argument("not a point: " + text);
  return point;
}

LevelDefinition NewLevel(int moves, std::vector<int> starThresholds) {
  LevelDefinition level("Board", std::move(starThresholds));
  level.GetLevelData().OverrideMoves(moves);
  // Check reports an empty bag, so a new level starts with weights in it.
  level.GetLevelData()._levelShooterData._weightsPiecesBag = {4, 3, 2};
  return level;
}

int AddBall(LevelData& level, Vec2 position, int value) {
  // The value is tested in the same default scale that the piece gets below, so the test holds for
  // what is stored.
  if (!IsBallValue({value, PieceValue().PieceScale()}))
    throw std::invalid_argument(fmt::format("no ball shows {}", value));
  PieceDefinition ball(NextId(level), value, PieceValue().PieceScale());
  ball.SetPosition(Vec3(position, 0));
  // Check looks at a piece's value only when it has this layer.
  ball.AddLayerDef<PieceLayerMergeDef>();
  level._levelLayout._pieces.push_back(std::move(ball));
  // Read from the stored piece, because `ball` has been moved from.
  return level._levelLayout._pieces.back().Id();
}

// Everything that can be refused is refused before the links are laid, and the piece is pushed
// last.
int AddChain(LevelData& level, const ChainEnds& ends, const ChainOptions& options) {
  if (options.links < 2) throw std::invalid_argument("a chain needs two links at least");
  // Across the board and up its whole height: no chain on it can be longer.
  const float longest = level_limits::LongestChain(level);
  // Comes before the links are laid, so an absurd count is turned down without making records for
  // it.
  if (chain_links::Reach(options.links) > longest) {
    throw std::invalid_argument(fmt::format("{} links reach {:.1f}, more than the board's {:.1f}",
                                            options.links, chain_links::Reach(options.links), longest));
  }
  const Vec3 from = EndOf(level, ends.from, ends.fromPiece);
  const Vec3 to = EndOf(level, ends.to, ends.toPiece);
  // A chain of n links spans n - 1 lengths between its first and last link. Ends 3 lengths apart
  // give ceil(2.99) + 1 = 4. The 0.01 absorbs float error: 3.0001 lengths would otherwise ask for
  // 5 links.
  const int fewest = int(std::ceil(glm::distance(from, to) / chain_links::kLength - 0.01f)) + 1;
  if (options.links < fewest) {
    throw std::invalid_argument(fmt::format("the ends are {:.2f} apart, which takes {} links at least",
                                            glm::distance(from, to), fewest));
  }
  std::vector<ChainLinkDef> links = LinkRecords(from, to, options.links);

  PieceDefinition piece(NextId(level));
  // The piece sits at its middle link, the fifth of eight. This has to be read before `fill` moves
  // the links away.
  piece.SetPosition(links[links.size() / 2].position);
  // Works on the shared base, so both kinds are filled alike. It empties `links` and may run only
  // once. The end points are stored even when pieces hold the ends.
  const auto fill = [&](PieceLayerChainDefBase& chain) {
    chain.SetAnchor1Id(ends.fromPiece.value_or(-1));
    chain.SetAnchor2Id(ends.toPiece.value_or(-1));
    chain.SetAnchor1Pos(from);
    chain.SetAnchor2Pos(to);
    chain.SetLinks(std::move(links));
  };
  if (options.kind == ChainKind::Golden) {
    auto& chain = piece.AddLayerDef<PieceLayerChainDefV2>();
    fill(chain);
    chain.SetDestructionMode(options.breaksWhenAllAnchorsLeave ? EDestructionMode::All
                                                               : EDestructionMode::Any);
  } else {
    fill(piece.AddLayerDef<PieceLayerChainDef>());
  }
  level._levelLayout._pieces.push_back(std::move(piece));
  return level._levelLayout._pieces.back().Id();
}

// The ids come back row by row from the bottom, left to right, with the lead's last for flower
// boxes.
std::vector<int> AddTiles(LevelData& level, TileKind kind, Vec2 corner, int columns, int rows, int health) {
  if (columns < 1 || rows < 1 || health < 1) throw std::invalid_argument("tiles need a size and a health");
  // Tiles are one unit across, so their counts compare directly with the board's size. Only the
  // size is tested, not where the corner lies; Check reports tiles whose position is beyond the
  // side walls.
  if (float(columns) > board_measures::kWidth || float(rows) > BoardHeight(level))
    throw std::invalid_argument(fmt::format("{} by {} tiles are more than the board holds", columns, rows));
  std::vector<int> ids;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      PieceDefinition tile(NextId(level));
      tile.SetPosition(Vec3(corner + Vec2(column, row), 0));
      // The two layer types differ, so one branch is cast to the base to give the conditional a
      // common type.
      PieceLayerBlockerDef& def =
          kind == TileKind::Grass ? static_cast<PieceLayerBlockerDef&>(tile.AddLayerDef<PieceLayerGrassDef>())
                                  : tile.AddLayerDef<PieceLayerFlowerBoxDef>();
      // A flower box gets no health of its own: the group has a single one, stored in the lead.
      if (kind == TileKind::Grass) def.SetHealth(health);
      level._levelLayout._pieces.push_back(std::move(tile));
      ids.push_back(level._levelLayout._pieces.back().Id());
    }
  }
  if (kind == TileKind::FlowerBox) {
    PieceDefinition lead(NextId(level));
    lead.SetPosition(Vec3(corner, 0));
    const auto leadDef = std::make_shared<PieceLayerFlowerBoxLeadDef>();
    // The lead's id is not in `ids` yet, so it does not list itself. Boxes 5 and 6 with health 3
    // give _health 3 and _membersID [5, 6]. The doubled braces are how fmt writes a single one.
    records::Read(
        Json::Parse(fmt::format(R"({{"_health": {}, "_membersID": [{}]}})", health, fmt::join(ids, ", "))),
        *leadDef);
    lead.AddLayerDef(leadDef);
    level._levelLayout._pieces.push_back(std::move(lead));
    ids.push_back(level._levelLayout._pieces.back().Id());
  }
  return ids;
}

// Records the wall twice: as a piece for each segment, and as one template whose group holds the
// sections and the ids of those pieces. The two must stay in step.
std::vector<int> AddWall(LevelData& level, const std::vector<Vec2>& points, WallKind kind, int health) {
  if (points.size() < 2) throw std::invalid_argument("a wall needs two points");
  if (health < 1 || health > kMostWallLives) {
    throw std::invalid_argument(fmt::format("a wall segment takes 1 to {} hits", kMostWallLives));
  }
  auto group = std::make_shared<DestructibleBoardWallDef>();
  group->_type =
      kind == WallKind::Sticky ? EDestructibleWallType::StickyWall : EDestructibleWallType::BoardWall;
  group->_health = health;

  std::vector<int> ids;
  Vec2 start = points.front();
  float heading = 0;
  for (size_t leg = 1; leg < points.size(); ++leg) {
    // Measured from where the last segment ended, not from the previous point. For (0,0), (2.4,0),
    // (2.4,3) the first leg lays 2 segments and stops at (2,0), and the second heads from there,
    // 3.03 long, for 3 segments.
    const Vec2 toward = points[leg] - start;
    const int count = int(std::lround(glm::length(toward) / kWallSegmentLength));
    // A leg under half a unit rounds to nothing and leaves `start` where it was. This also keeps a
    // repeated point from reaching normalize, which cannot give a direction to a zero vector.
    if (count == 0) continue;
    const Vec2 direction = glm::normalize(toward);
    const float angle = glm::degrees(std::atan2(direction.y, direction.x));
    DestructibleBoardWallSectionDef section;
    section._length = count;
    // The remainder brings the difference into -180 to 180: from 170 to -170 degrees is -340,
    // which becomes 20, a turn to the left. The first section laid has nothing to turn from, and
    // half a degree or less counts as straight on.
    if (!ids.empty() && std::abs(std::remainder(angle - heading, 360.f)) > 0.5f) {
      section._straightRotationType = std::remainder(angle - heading, 360.f) > 0
                                          ? EDestructibleBoardWallStraightRotationType::Left
                                          : EDestructibleBoardWallStraightRotationType::Right;
    }
    // The group's rotation is the heading of the first leg that gets segments. `ids` is still
    // empty only until the loop below runs, so this has to stay above it.
    if (ids.empty()) group->_rotation = angle;
    heading = angle;
    group->_sections.push_back(section);

    Quat turn = math::AngleAxis(angle, axis::Forward);
    // Which way a positive angle turns depends on where axis::Forward points, so the result is
    // tried out. At 90 degrees a turn the wrong way gives a product of -1, and the angle is
    // negated.
    if (glm::dot(turn * axis::Right, Vec3(direction, 0)) < 0.99f)
      turn = math::AngleAxis(-angle, axis::Forward);
    for (int index = 0; index < count; ++index) {
      PieceDefinition segment(NextId(level));
      segment.SetPosition(Vec3(start + direction * (float(index) * kWallSegmentLength), 0));
      segment.SetRotation(turn);
      PieceLayerDestructibleBoardWallDef& def =
          kind == WallKind::Sticky ? segment.AddLayerDef<PieceLayerStickyBoardWallDef>()
                                   : segment.AddLayerDef<PieceLayerDestructibleBoardWallDef>();
      def.SetHealth(health);
      level._levelLayout._pieces.push_back(std::move(segment));
      ids.push_back(level._levelLayout._pieces.back().Id());
      group->AddMemberID(ids.back());
    }
    // Moves on by the length laid, not to the point asked for, so the next leg joins without a
    // gap.
    start += direction * (float(count) * kWallSegmentLength);
  }
  // Every leg rounded to nothing, so no piece was pushed, and the throw comes before the template
  // is added.
  if (ids.empty()) throw std::invalid_argument("the wall's points are too close together for a segment");
  EditorTemplate object;
  object._position = Vec3(points.front(), 0);
  // No turn here, as the heading is already in the group's _rotation.
  object._rotation = Quat(1, 0, 0, 0);
  object._templateDefinition = group;
  object.TemplatePath = "Templates/DestructibleBoardWallDef";
  level._levelLayout._templates.push_back(std::move(object));
  return ids;
}

void AddRoom(LevelData& level) {
  std::vector<LevelRoom>& rooms = level._levelLayout._levelRooms;
  rooms.push_back({});
  // The rooms that were there change too, because Check wants the long board in every room once
  // there are two.
  for (LevelRoom& room : rooms) room._levelBoardRef = "LongBoard";
}

std::vector<std::string> Check(const LevelData& level) {
  std::vector<std::string> problems;
  const auto& pieces = level._levelLayout._pieces;
  std::set<int> ids;
  for (const PieceDefinition& piece : pieces) {
    const std::string name = fmt::format("piece {} ({})", piece.Id(), piece.GetName());
    // The first piece with an id passes and each later one is reported, so three that share an id
    // give two lines.
    if (!ids.insert(piece.Id()).second) problems.push_back(name + ": another piece has its id");
    if (!piece.IsOK()) problems.push_back(name + ": a layer of it is incomplete");
    const PieceLayerChainDefBase* chain = ChainOf(piece);
    if (chain) CheckChain(level, piece, *chain, problems);
    // A chain's position is just one of its links, so chains are left out here and judged by
    // CheckChain. A piece exactly on the line passes.
    if (!chain && std::abs(piece.Position().x) > kWallX)
      problems.push_back(name + ": it is outside the walls");
    CheckFlowerLead(level, piece, problems);
    if (piece.HasLayer(PieceLayerTypes::Merge) && !IsBallValue(piece.GetPieceValue())) {
      problems.push_back(
          fmt::format("{}: no ball shows {}", name, piece.GetPieceValue().GetPieceValueString()));
    }
    for (const auto& layer : piece.PieceLayerDefinitions()) {
      // Sticky walls derive from this type, so the limit covers them as well.
      const auto* wall = dynamic_cast<const PieceLayerDestructibleBoardWallDef*>(layer.get());
      if (wall && wall->Health() > kMostWallLives) {
        problems.push_back(fmt::format("{}: a wall shows {} lives at most", name, kMostWallLives));
      }
    }
  }
  CheckGoalAmounts(level, problems);
  for (std::string excess : level_limits::FindExcess(level))
    problems.push_back("the level is too big: " + excess);

  const auto& rooms = level._levelLayout._levelRooms;
  if (rooms.empty()) problems.push_back("the level has no room");
  for (const LevelRoom& room : rooms) {
    const std::string expected = rooms.size() > 1 ? "LongBoard" : "Board";
    if (room._levelBoardRef != expected) {
      problems.push_back(
          fmt::format("a room plays on \"{}\"; it should be \"{}\"", room._levelBoardRef, expected));
    }
  }
  if (level._levelGoalsData.Goals().empty()) problems.push_back("the level has no goals");
  const std::vector<int>& stars = level._levelStarsThresholds;
  // is_sorted lets equal neighbours through, so adjacent_find turns those down: 500, 500, 1000 is
  // sorted but not rising.
  if (stars.size() != 3 || !std::ranges::is_sorted(stars) ||
      std::ranges::adjacent_find(stars) != stars.end()) {
    problems.push_back("the level needs three rising star thresholds");
  }
  if (level._availableMoves < 1) problems.push_back("the level has no moves");
  if (level._levelShooterData._weightsPiecesBag.empty()) problems.push_back("the launcher's bag is empty");
  for (const EditorTemplate& object : level._levelLayout._templates) {
    // Tested first, since IsOK cannot be asked of a missing definition.
    if (!object._templateDefinition) {
      problems.push_back(fmt::format("the board object {} has no definition", object.TemplatePath));
    } else if (!object._templateDefinition->IsOK()) {
      problems.push_back(fmt::format("the board object {} is incomplete", object.TemplatePath));
    }
  }
  return problems;
}

}  // namespace level_edits
