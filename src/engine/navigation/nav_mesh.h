#pragma once

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/navigation/nav_source.h"

class dtCrowd;
class dtNavMesh;

// The size of the walkers that a mesh is built for, and how finely.
struct NavBuildSettings {
  float agentRadius = 0.1f;
  float agentHeight = 0.5f;
  float agentClimb = 0.2f;
  float cellSize = 0.1f;
};

// What one square of a mesh is made from.
struct NavTileInput {
  Bounds volume;
  std::vector<NavBuildSource> sources;

  bool operator==(const NavTileInput& other) const;
};

namespace navigation {

// A tile's polygons, as a mesh takes them in; none where there is nothing to walk on.
class TileData {
 public:
  TileData() = default;
  TileData(unsigned char* data, int size) : _data(data), _size(size) {}
  TileData(TileData&& other) noexcept;
  TileData& operator=(TileData&& other) noexcept;
  ~TileData();

  explicit operator bool() const { return _data != nullptr; }
  // The mesh that takes it in frees it.
  unsigned char* Release() { return std::exchange(_data, nullptr); }
  int Size() const { return _size; }

 private:
  unsigned char* _data = nullptr;
  int _size = 0;
};

}  // namespace navigation

// Where agents can walk. The newest one alive is the one in use. A rebuild redoes only the squares
// whose sources changed, and agents keep walking through it.
class NavMesh : public Object {
 public:
  explicit NavMesh(NavBuildSettings settings = {});
  ~NavMesh() override;

  static Ref<NavMesh> Current();
  // The nearest point of the mesh in use, if there is one within that distance.
  static std::optional<Vec3> NearestPoint(Vec3 position, float maxDistance);

  // From what of the sources lies in the volume. A new build takes over from one that is under way.
  void Build(const std::vector<NavBuildSource>& sources, const Bounds& volume);
  void BuildOverFrames(const std::vector<NavBuildSource>& sources, const Bounds& volume);
  bool IsBuilding() const { return !_pending.empty(); }

  // For NavAgent.
  dtCrowd& Crowd() const { return *_crowd; }

 private:
  using TileKey = std::pair<int, int>;

  std::map<TileKey, NavTileInput> SplitIntoTiles(const std::vector<NavBuildSource>& sources,
                                                 const Bounds& volume) const;
  // Takes in the next tile, built ahead or now.
  void BuildNextTile();
  // Has the next few tiles built on threads of their own, ahead of the frames that take them in.
  void StartTilesAhead();
  void Update();

  // A tile to build, and its polygons once started.
  struct Pending {
    TileKey key;
    NavTileInput input;
    std::future<navigation::TileData> data;
  };

  NavBuildSettings _settings;
  std::unique_ptr<dtNavMesh> _mesh;
  std::unique_ptr<dtCrowd> _crowd;
  std::map<TileKey, NavTileInput> _built;
  std::deque<Pending> _pending;
  // Tiles started ahead for a build that a newer one took over from, until their threads are through.
  std::vector<std::future<navigation::TileData>> _dropped;
};
