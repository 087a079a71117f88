/*
 * Walks node trees depth first, to collect descendants by name or to activate a whole branch, and
 * reads layer masks bit by bit.
 */
#include "core/utils/scene_object_utils.h"

void SceneObjectUtils::FindAllChildRecursive(const Node& parent, std::string_view childName,
                                             std::vector<Ref<Node>>& outList) {
  for (const Ref<Node>& child : parent.Children()) {
    // The parent itself is never tested, and a match does not end the search below it.
    if (child->Name() == childName) outList.push_back(child);
    FindAllChildRecursive(*child, childName, outList);
  }
}

namespace EngineExtensions {

constexpr int kLayerCount = 32;

void SetActiveRecursively(Node& node) {
  node.SetActive(true);
  for (const Ref<Node>& child : node.Children()) SetActiveRecursively(*child);
}

// Only the low five bits of the layer count, which keeps the shift within the mask: 33 tests layer
// 1, and -1 tests layer 31.
bool Contains(LayerMask mask, int layer) { return mask & LayerBit(layer & (kLayerCount - 1)); }

std::vector<int> GetIncludedLayers(LayerMask mask) {
  std::vector<int> layers;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (Contains(mask, layer)) layers.push_back(layer);
  }
  return layers;
}

bool Approximately(Vec2 a, Vec2 b) { return math::Approximately(a.x, b.x) && math::Approximately(a.y, b.y); }

}  // namespace EngineExtensions
