#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

// An upright box in the world: ground to walk on, or something to walk around.
struct NavBuildSource {
  std::array<Vec3, 4> top;
  float bottom = 0;
  bool walkable = true;

  bool operator==(const NavBuildSource&) const = default;
};

// Offers a box in its node's space to navigation meshes. They see it as it is when they are built.
class NavSource : public Component {
 public:
  enum class Kind { Ground, Obstacle };

  NavSource(Kind kind, Bounds box) : kind(kind), box(box) {}

  // Those of every live NavSource in the scenes.
  static std::vector<NavBuildSource> Collect();

  Kind kind;
  Bounds box;
};
