#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"

// A node does the rest itself: SetLayerRecursively, SetWorldScale, GetOrAdd and Get. A component is
// copied through its own settings, as with Joint::GetSettings.
namespace SceneObjectUtils {

// Appends every descendant of exactly that name, a child before its own children.
void FindAllChildRecursive(const Node& parent, std::string_view childName, std::vector<Ref<Node>>& outList);

}  // namespace SceneObjectUtils

namespace EngineExtensions {

void SetActiveRecursively(Node& node);

bool Contains(LayerMask mask, int layer);
// Ascending.
std::vector<int> GetIncludedLayers(LayerMask mask);

bool Approximately(Vec2 a, Vec2 b);

}  // namespace EngineExtensions
