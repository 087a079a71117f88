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
  for (Pending& tile : _pending) {
    if (tile.data.valid()) _dropped.push_back(std::move(tile.data));
  }
  _pending.clear();
  for (auto& [key, input] : tiles) {
    const auto built = _built.find(key);
    if (built == _built.end() || built->second != input) _pending.push_back({key, std::move(input), {}});
  }
  StartTilesAhead();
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
  Pending tile = std::move(_pending.front());
  _pending.pop_front();
  const Vec2Int at(tile.key.first, tile.key.second);
  navigation::PutTile(*_mesh, at,
                      tile.data.valid() ? tile.data.get() : navigation::BuildTile(at, tile.input, _settings));
  _built.erase(tile.key);
  if (!tile.input.sources.empty()) _built.emplace(tile.key, std::move(tile.input));
}

void NavMesh::StartTilesAhead() {
  // A frame takes in two at most.
  constexpr size_t kTilesAhead = 4;
  for (size_t at = 0; at < std::min(kTilesAhead, _pending.size()); ++at) {
    Pending& tile = _pending[at];
    if (tile.data.valid()) continue;
    tile.data = std::async(std::launch::async, [key = tile.key, input = tile.input, settings = _settings] {
      return navigation::BuildTile({key.first, key.second}, input, settings);
    });
  }
}

void NavMesh::Update() {
  // A tile took a software-drawn town's frames 1 to 3 ms each on the way back from a level: the tiles are
  // built ahead on threads of their own, while the frames take them in as they did when they built them,
  // waiting for one not yet through, so that every run takes in the same tiles in the same frames.
  size_t sources = 0;
  for (int tiles = 0; tiles < kTilesPerFrame && IsBuilding(); ++tiles) {
    sources += _pending.front().input.sources.size();
    if (tiles > 0 && sources > kSourcesPerFrame) break;
    BuildNextTile();
  }
  StartTilesAhead();
  std::erase_if(_dropped, [](const std::future<navigation::TileData>& data) {
    return data.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  if (frame::Delta() > 0) _crowd->update(frame::Delta(), nullptr);
}
