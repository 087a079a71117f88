#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/mesh_renderer.h"
#include "level/labeling/level_labeling.h"
#include "level/stage/board_measures.h"
#include "level/stage/level_board.h"
#include "look/theme.h"

using namespace board_measures;

namespace {

constexpr float kFrameWidth = 0.3f;
constexpr float kFrameLip = 0.14f;
constexpr float kWellRadius = 0.34f;

// Colliders are thick enough that nothing merges or tunnels through them, and higher than a blast can throw.
constexpr float kWallThickness = 2;
constexpr float kWallHeight = 30;
constexpr float kWallDepth = 6;

// All behind the balls' trails, and in front of the episode's background.
enum Order { kRoomOrder = -12, kShaftOrder, kBridgeOrder };

Rect Well() { return {-kWidth / 2, 0, kWidth, kHeight}; }

Bounds RoomBounds() { return Bounds::FromCorners(Vec3(Well().Min(), -1), Vec3(Well().Max(), 1)); }

// The parent of a room's looks. It stands behind the pieces, enlarged so that the camera sees it in their
// plane.
Node& AddBack(Node& root) {
  constexpr float kCameraDistance = 30;
  constexpr float kCameraHeight = 5.5f;
  constexpr float kScale = (kCameraDistance + kBackDepth) / kCameraDistance;
  return root.AddChild("Back")
      .SetLocalPosition({0, kCameraHeight * (1 - kScale), kBackDepth})
      .SetLocalScale(kScale);
}

Material BoardMaterial(std::string_view key, Color top, Color bottom) {
  return Material::Shared(key, [=] {
    Material material("board", BlendMode::Alpha);
    material.Values().SetColor("_TintColor", top);
    material.Values().SetColor("_ShadowColor", bottom);
    return material;
  });
}

// A framed well, cut off `margin` outside it. It wears the episode's colours unless the level is a hard one.
Node& AddWell(Node& parent, Rect well, Vec2 margin, float radius, Order order) {
  const Material normal = BoardMaterial("Board", look::Night, look::Ink);
  const Material hard = BoardMaterial("BoardHard", Color::Hex(0x7d2448), Color::Hex(0x421228));
  const Material superHard = BoardMaterial("BoardSuperHard", Color::Hex(0x44155e), Color::Hex(0x140a24));
  const Vec2 size = well.Size() + margin * 2.f;

  auto& renderer = MeshRenderer::AddChild(parent, "Well", Mesh::Quad(), normal);
  renderer.SetSortingOrder(order);
  renderer.Values().SetVector("_Sizes", Vec4(size, well.Size()));
  renderer.Values().SetVector("_Shape", {radius, kFrameWidth, kFrameLip, 0});

  Node& node = renderer.GetNode().SetLocalPosition(Vec3(well.Center(), 0)).SetLocalScale(Vec3(size, 1));
  node.Add<DifficultyLevelLabeling::LevelLabeling>().boardMaterials.Add(
      renderer, {{"Normal", {normal, /*isBackground=*/true}}, {"Hard", {hard}}, {"SuperHard", {superHard}}});
  return node;
}

Node& AddCollider(Node& parent, std::string name, Rect area) {
  Node& node = parent.AddChild(std::move(name)).SetLocalPosition(Vec3(area.Center(), 0));
  node.SetLayer(Layers::BORDER_INT);
  node.SetTag(Tags::BORDER);
  node.Add<BoxCollider>(Vec3(area.Size(), kWallDepth));
  return node;
}

void AddSideWalls(Node& parent, float bottom, float top) {
  AddCollider(parent, "LeftWall", {-kWidth / 2 - kWallThickness, bottom, kWallThickness, top - bottom});
  AddCollider(parent, "RightWall", {kWidth / 2, bottom, kWallThickness, top - bottom});
}

Node& AddFloor(Node& parent) {
  return AddCollider(parent, "Floor", {-kWidth / 2, -kWallThickness, kWidth, kWallThickness});
}

// The way down from the room above. Its node is at the top, so that shrinking it closes this room.
Node& AddShaft(Node& back) {
  const float length = kRoomLength - kHeight + kWellRadius;
  Node& shaft = back.AddChild("Shaft").SetLocalPosition({0, kRoomLength, 0});
  // Its well runs on past the cut, so that it is framed at the sides alone; upside down, its colours join up.
  const Rect well = {-kWidth / 2, -length - 1, kWidth, length + 2};
  AddWell(shaft, well, {kFrameWidth + kFrameLip, -1}, 0, kShaftOrder).SetLocalEulerAngles({0, 0, 180});
  return shaft;
}

// Half of the bridge, hinged at the wall on that side (-1 or 1).
Node& AddFlap(Node& bridge, float side) {
  const float length = kWidth / 2;
  const float thickness = kFrameWidth + kFrameLip;
  Node& hinge = bridge.AddChild("Flap").SetLocalPosition({side * length, 0, 0});
  auto& plank =
      hinge.AddChild("Plank").SetLocalPosition({-side * length / 2, -thickness / 2, 0}).Add<BoxRenderer>();
  plank.size = {length, thickness};
  plank.style = {.color = look::Gold, .radius = 0.12f, .lip = kFrameLip, .lipColor = look::Shade(look::Gold)};
  plank.SetSortingOrder(kBridgeOrder);
  return hinge;
}

Animator& AnimateBridge(Node& bridge, Node& floor) {
  Clip open = Clip().Active(floor, {{0, false}});
  for (const float side : {-1.f, 1.f}) {
    Node& flap = AddFlap(bridge, side);
    open.Roll(flap, {{0, 0}, {0.45f, side * 90, Ease::OutBack}}).Scale(flap, {{0.6f, 1}, {1, 0}});
  }

  auto& animator = bridge.Add<Animator>();
  animator.State("Closed");
  animator.State("Open", open).OnTrigger("open");
  return animator;
}

}  // namespace

void LevelBoard::Build(Node& root) {
  Node& top = root.AddChild("Top");
  _topBoardPart = top.Add<LevelBoardPart>();
  _topBoardPart->BuildTop();
}

void LevelBoardPart::BuildTop() {
  _localBounds = Bounds::FromCorners({-kWidth / 2, kShooterHeight, -1}, {kWidth / 2, kHeight, 1});
}

void LevelBoardPart::Build(Node& root) {
  _localBounds = RoomBounds();
  AddWell(AddBack(root), Well(), Vec2(kFrameWidth + 2 * kFrameLip), kWellRadius, kRoomOrder);
  AddSideWalls(root, -kWallThickness, kWallHeight);
  AddFloor(root);
}

void LongLevelBoardPart::Build(Node& root) {
  LevelBoardPart::Build(root);
  Node& back = *root.Find("Back");
  Node& shaft = AddShaft(back);
  Node& bridge = back.AddChild("Bridge");
  _bridgeAnimator = AnimateBridge(bridge, *root.Find("Floor"));

  _lengthIndicator = root.AddChild("Length").SetLocalScale({1, kRoomLength, 1});
  _lockSpawnPoint = root.AddChild("LockSpawnPoint").SetLocalPosition({0, 0.7f, 0});
  _fallGuides = root.AddChild("FallGuides");
  AddSideWalls(*_fallGuides, kHeight - kRoomLength, -kWallThickness);
  _fallGuides->SetActive(false);

  const Clip noShaft = Clip().Active(shaft, {{0, false}});
  const Clip noBridge = Clip().Active(bridge, {{0, false}});
  Clip hide = Clip().Stretch(shaft, {{0, Vec3(1)}, {0.35f, {1, 0, 1}, Ease::InQuad}});
  _animator = root.Add<Animator>();
  _animator->State("Idle");
  _animator->State("FirstBoard", noShaft).OnTrigger("FirstBoard");
  _animator->State("LastBoard", noBridge).OnTrigger("LastBoard");
  _animator->State("LastBoardAndHideInstant", Clip(noShaft).Add(noBridge))
      .OnTrigger("LastBoardAndHideInstant");
  _animator->State("Hide", hide.Event(0.35f, *this, &LongLevelBoardPart::OnHideAnimationDone))
      .OnTrigger("Hide");
}
