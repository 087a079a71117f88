#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/navigation/tile_builder.h"

namespace {

constexpr int kMaxTiles = 2048;
constexpr int kMaxPolygonsPerTile = 2048;
constexpr int kMaxAgents = 512;
// Counts rather than a time, so that runs repeat. A tile costs about as much as it holds: two of a large
// town's busiest, a hundred sources each, cost a frame of its start 2 to 4 ms, so that a frame builds a
// second tile only if both together hold no more than one of those.
constexpr int kTilesPerFrame = 2;
constexpr size_t kSourcesPerFrame = 100;

struct MeshInUse {
  Ref<NavMesh> mesh;
};

Bounds BoxAround(const NavBuildSource& source) {
  Bounds box{Vec3(source.top[0].x, source.bottom, source.top[0].z)};
  for (Vec3 corner : source.top) box.Encapsulate(corner);
  return box;
}

}  // namespace

bool NavTileInput::operator==(const NavTileInput& other) const {
  return volume.center == other.volume.center && volume.extents == other.volume.extents &&
         sources == other.sources;
}

NavMesh::NavMesh(NavBuildSettings settings)
    : _settings(settings), _mesh(std::make_unique<dtNavMesh>()), _crowd(std::make_unique<dtCrowd>()) {
  const float tileSize = navigation::TileSize(settings);
  const dtNavMeshParams params{
      .tileWidth = tileSize, .tileHeight = tileSize, .maxTiles = kMaxTiles, .maxPolys = kMaxPolygonsPerTile};
  // The radius also sets how far the crowd looks for new ground under an agent whose own was rebuilt.
  if (dtStatusFailed(_mesh->init(&params)) || !_crowd->init(kMaxAgents, settings.agentHeight, _mesh.get())) {
    throw std::runtime_error("Could not set up a navigation mesh");
  }
  Global<MeshInUse>().mesh = this;
  Own(frame::On(Phase::Tasks, [this] { Update(); }));
}

NavMesh::~NavMesh() = default;

Ref<NavMesh> NavMesh::Current() { return Global<MeshInUse>().mesh; }

std::optional<Vec3> NavMesh::NearestPoint(Vec3 position, float maxDistance) {
  const Ref<NavMesh> mesh = Current();
  if (!mesh) return std::nullopt;
  const Vec3 reach(maxDistance);
  dtPolyRef polygon = 0;
  Vec3 point;
  mesh->_crowd->getNavMeshQuery()->findNearestPoly(glm::value_ptr(position), glm::value_ptr(reach),
                                                   mesh->_crowd->getFilter(0), &polygon,
                                                   glm::value_ptr(point));
  if (!polygon || glm::distance(point, position) > maxDistance) return std::nullopt;
  return point;
}

void NavMesh::Build(const std::vector<NavBuildSource>& sources, const Bounds& volume) {
  BuildOverFrames(sources, volume);
  while (IsBuilding()) BuildNextTile();
}

void NavMesh::BuildOverFrames(const std::vector<NavBuildSource>& sources, const Bounds& volume) {
  auto tiles = SplitIntoTiles(sources, volume);
  for (const auto& [key, input] : _built) tiles.try_emplace(key);  // Those that nothing reaches now.
  _pending.clear();
  for (auto& [key, input] : tiles) {
    const auto built = _built.find(key);
    if (built == _built.end() || built->second != input) _pending.emplace_back(key, std::move(input));
  }
}

std::map<NavMesh::TileKey, NavTileInput> NavMesh::SplitIntoTiles(const std::vector<NavBuildSource>& sources,
                                                                 const Bounds& volume) const {
  const float tileSize = navigation::TileSize(_settings);
  const float border = navigation::TileBorder(_settings);
  std::map<TileKey, NavTileInput> tiles;
  for (const NavBuildSource& source : sources) {
    const Bounds box = BoxAround(source);
    if (!box.Intersects(volume)) continue;
    const Vec3Int first(glm::floor((glm::max(box.Min(), volume.Min()) - border) / tileSize));
    const Vec3Int last(glm::floor((glm::min(box.Max(), volume.Max()) + border) / tileSize));
    for (int x = first.x; x <= last.x; ++x) {
      for (int z = first.z; z <= last.z; ++z) {
        NavTileInput& tile = tiles[{x, z}];
        tile.volume = volume;
        tile.sources.push_back(source);
      }
    }
  }
  return tiles;
}

void NavMesh::BuildNextTile() {
  auto [key, input] = std::move(_pending.front());
  _pending.pop_front();
  _built.erase(key);
  navigation::ReplaceTile(*_mesh, {key.first, key.second}, input, _settings);
  if (!input.sources.empty()) _built.emplace(key, std::move(input));
}

void NavMesh::Update() {
  size_t sources = 0;
  for (int tiles = 0; tiles < kTilesPerFrame && IsBuilding(); ++tiles) {
    sources += _pending.front().second.sources.size();
    if (tiles > 0 && sources > kSourcesPerFrame) break;
    BuildNextTile();
  }
  if (frame::Delta() > 0) _crowd->update(frame::Delta(), nullptr);
}
