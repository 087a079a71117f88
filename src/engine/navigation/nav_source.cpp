/*
 * Takes a snapshot in world space of the box of each live NavSource, for a mesh to be built from.
 */
#include "engine/navigation/nav_source.h"

#include "engine/scene/scenes.h"

std::vector<NavBuildSource> NavSource::Collect() {
  std::vector<NavBuildSource> sources;
  for (const Ref<NavSource>& source : scenes::FindAll<NavSource>()) {
    if (!source->IsLive()) continue;
    const auto corner = [&](float x, float y, float z) {
      return source->GetNode().TransformPoint(source->box.center + source->box.extents * Vec3(x, y, z));
    };
    // The corners go round the rim in order, which the tile builder relies on to split the top
    // into triangles and to mark its footprint.
    sources.push_back({.top = {corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1)},
                       .bottom = corner(0, -1, 0).y,
                       .walkable = source->kind == Kind::Ground});
  }
  return sources;
}
