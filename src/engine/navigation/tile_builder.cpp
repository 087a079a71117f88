/*
 * Turns the boxes that touch one grid square into a Detour tile, and swaps tiles in a mesh.
 * BuildTile runs Recast's stages in a fixed order: ground becomes cells, obstacles and whatever is
 * outside the volume are cut out, and the rest is shrunk by the agent's radius, outlined and made
 * into polygons. The stages pass cells and polygons on through the members of a TileBuilder, which
 * serves a single tile. TileData owns the finished bytes until PutTile hands them to the mesh.
 */
#include "engine/navigation/tile_builder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <glm/gtc/type_ptr.hpp>

namespace navigation {
namespace {

constexpr int kTileCells = 64;
constexpr float kCellHeight = 0.02f;
constexpr float kMaxEdgeError = 1.1f;  // In cells.
constexpr int kSmallestIsland = 4;     // In cells.
constexpr unsigned short kWalkFlag = 1;

// Rounded up to keep agents clear of walls: a radius of 0.25 with cells of 0.1 takes 3 cells.
int RadiusInCells(const NavBuildSettings& settings) {
  return math::CeilToInt(settings.agentRadius / settings.cellSize);
}

// Erosion eats a radius inwards from the edge of the field. The border keeps that out of the tile
// itself, with 3 cells to spare; the default settings give 4.
int BorderInCells(const NavBuildSettings& settings) { return RadiusInCells(settings) + 3; }

// When a tile is built on its own thread, the exception comes out of the future's get() in
// NavMesh::BuildNextTile.
void Require(bool succeeded) {
  if (!succeeded) throw std::runtime_error("Could not build a tile of the navigation mesh");
}

// Recast's stages for one tile: ground to cells, cells to outlines, outlines to polygons.
class TileBuilder {
 public:
  TileBuilder(Vec2Int tile, const NavTileInput& input, const NavBuildSettings& settings)
      : _tile(tile), _input(input), _settings(settings) {
    // The tile's y counts along the world's z. With the default settings tile (0, 0) covers 0 to
    // 6.4, and its field -0.4 to 6.8.
    const Vec2 low = Vec2(tile) * TileSize(settings) - TileBorder(settings);
    const Vec2 high = Vec2(tile + 1) * TileSize(settings) + TileBorder(settings);
    _low = Vec3(low.x, input.volume.Min().y, low.y);
    _high = Vec3(high.x, input.volume.Max().y, high.y);
  }

  TileData Build() {
    RasteriseGround();
    CutOutObstacles();
    CutOffOutsideVolume();
    MakePolygons();
    return _polygons.npolys > 0 ? Polygons() : TileData();
  }

 private:
  void RasteriseGround() {
    const int cells = kTileCells + 2 * BorderInCells(_settings);
    const int climb = math::FloorToInt(_settings.agentClimb / kCellHeight);
    rcHeightfield field;
    Require(rcCreateHeightfield(&_context, field, cells, cells, glm::value_ptr(_low), glm::value_ptr(_high),
                                _settings.cellSize, kCellHeight));
    for (const NavBuildSource& source : _input.sources) {
      if (!source.walkable) continue;
      // The top's two triangles, corners 0-1-2 and 0-2-3.
      for (int second : {1, 2}) {
        Require(rcRasterizeTriangle(&_context, glm::value_ptr(source.top[0]),
                                    glm::value_ptr(source.top[second]),
                                    glm::value_ptr(source.top[second + 1]), RC_WALKABLE_AREA, field, climb));
      }
    }
    // Rounded up, while the climb is rounded down, so that the cells allow no more than the
    // settings do.
    const int height = math::CeilToInt(_settings.agentHeight / kCellHeight);
    // Drops ground that has other ground too close above it for an agent to stand between.
    rcFilterWalkableLowHeightSpans(&_context, height, field);
    Require(rcBuildCompactHeightfield(&_context, height, climb, field, _cells));
  }

  // By their footprints: rasterised, a house would be hollow, with a floor to walk on.
  void CutOutObstacles() {
    for (const NavBuildSource& source : _input.sources) {
      if (source.walkable) continue;
      // Starts an agent's height below the box, where there is no room to stand: with a bottom at
      // 1 and a height of 0.5, ground at 0.7 is cut and ground at 0.2 stays. The top counts as
      // level, at the height of its first corner.
      rcMarkConvexPolyArea(&_context, glm::value_ptr(source.top[0]), source.top.size(),
                           source.bottom - _settings.agentHeight, source.top[0].y + kCellHeight, RC_NULL_AREA,
                           _cells);
    }
  }

  void CutOffOutsideVolume() {
    const auto cut = [&](Vec3 low, Vec3 high) {
      rcMarkBoxArea(&_context, glm::value_ptr(low), glm::value_ptr(high), RC_NULL_AREA, _cells);
    };
    // Height needs no cut, as the field takes its vertical range from the volume. If the volume
    // starts at x = 2 and the field at -0.4, the strip between them goes.
    for (int axis : {0, 2}) {
      Vec3 before = _high;
      Vec3 beyond = _low;
      before[axis] = _input.volume.Min()[axis];
      beyond[axis] = _input.volume.Max()[axis];
      if (before[axis] > _low[axis]) cut(_low, before);
      if (beyond[axis] < _high[axis]) cut(beyond, _high);
    }
  }

  void MakePolygons() {
    // Has to follow the cuts, so that agents also keep their radius from obstacles and from the
    // volume's edge.
    Require(rcErodeWalkableArea(&_context, RadiusInCells(_settings), _cells));
    // Cells in the border get no region, so the outlines end at the tile's edge, where the
    // neighbour's begin.
    Require(rcBuildLayerRegions(&_context, _cells, BorderInCells(_settings), kSmallestIsland));
    rcContourSet outlines;
    Require(rcBuildContours(&_context, _cells, kMaxEdgeError, 0, outlines));
    // Leaves npolys at 0, which Build turns into empty data.
    if (outlines.nconts == 0) return;
    Require(rcBuildPolyMesh(&_context, outlines, DT_VERTS_PER_POLYGON, _polygons));
    // Recast leaves the flags to its caller, and Detour's default filter passes over polygons that
    // have none set.
    std::fill_n(_polygons.flags, _polygons.npolys, kWalkFlag);
  }

  TileData Polygons() const {
    dtNavMeshCreateParams params{.verts = _polygons.verts,
                                 .vertCount = _polygons.nverts,
                                 .polys = _polygons.polys,
                                 .polyFlags = _polygons.flags,
                                 .polyAreas = _polygons.areas,
                                 .polyCount = _polygons.npolys,
                                 .nvp = _polygons.nvp,
                                 .tileX = _tile.x,
                                 .tileY = _tile.y,
                                 .walkableHeight = _settings.agentHeight,
                                 .walkableRadius = _settings.agentRadius,
                                 .walkableClimb = _settings.agentClimb,
                                 .cs = _settings.cellSize,
                                 .ch = kCellHeight};
    rcVcopy(params.bmin, _polygons.bmin);
    rcVcopy(params.bmax, _polygons.bmax);
    unsigned char* data = nullptr;
    int size = 0;
    // Detour allocates these bytes itself, which is why TileData releases them with dtFree.
    Require(dtCreateNavMeshData(&params, &data, &size));
    return {data, size};
  }

  Vec2Int _tile;
  // Both references must outlive the builder; BuildTile uses it up within one expression.
  const NavTileInput& _input;
  const NavBuildSettings& _settings;
  Vec3 _low;
  Vec3 _high;
  rcContext _context{false};
  rcCompactHeightfield _cells;
  rcPolyMesh _polygons;
};

}  // namespace

float TileSize(const NavBuildSettings& settings) { return kTileCells * settings.cellSize; }

float TileBorder(const NavBuildSettings& settings) { return BorderInCells(settings) * settings.cellSize; }

TileData::TileData(TileData&& other) noexcept
    : _data(std::exchange(other._data, nullptr)), _size(other._size) {}

TileData& TileData::operator=(TileData&& other) noexcept {
  if (this != &other) {
    if (_data) dtFree(_data);
    _data = std::exchange(other._data, nullptr);
    _size = other._size;
  }
  return *this;
}

TileData::~TileData() {
  if (_data) dtFree(_data);
}

TileData BuildTile(Vec2Int tile, const NavTileInput& input, const NavBuildSettings& settings) {
  // Obstacles alone give nothing to walk on, so the costly stages are skipped. A square with no
  // sources left also ends here, and its empty data makes PutTile clear the old tile.
  if (!std::ranges::any_of(input.sources, &NavBuildSource::walkable)) return {};
  return TileBuilder(tile, input, settings).Build();
}

void PutTile(dtNavMesh& mesh, Vec2Int tile, TileData data) {
  // The old tile has to go first, because addTile fails on a place that is taken.
  if (const dtTileRef old = mesh.getTileRefAt(tile.x, tile.y, 0)) mesh.removeTile(old, nullptr, nullptr);
  if (!data) return;
  const int size = data.Size();
  unsigned char* polygons = data.Release();
  const bool added = dtStatusSucceed(mesh.addTile(polygons, size, DT_TILE_FREE_DATA, 0, nullptr));
  // The mesh owns the bytes only once addTile succeeds, so after a failure they are freed here,
  // before Require throws.
  if (!added) dtFree(polygons);
  Require(added);
}

}  // namespace navigation
