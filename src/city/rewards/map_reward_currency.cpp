/*
 * Builds the gifts that stand on the city map out of simple shapes, and runs their spin and their
 * tooltip. RegisterTemplates ties each look to a template key, and Build puts the parts together.
 * Init has to come after Build, since it sets up parts that Build made. Later, TileAnimation
 * switches the spin by height, and a tap starts the tooltip routine, whose handle keeps a second
 * tap from starting another. The tooltip is made at the first tap and reused after that.
 */
#include "city/rewards/map_reward_currency.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/overlays/arrow_helper.h"
#include "city/overlays/ui_overlay.h"
#include "engine/animation/tween.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace CityBuilder {

namespace {

constexpr float kDegreesPerSecond = 360;
constexpr float kTooltipSeconds = 4;
constexpr float kTooltipScaleSeconds = 0.2f;

Mesh MakeGift() {
  MeshBuilder gift;
  gift.Paint(look::Red).RoundedBox({0.9f, 0.8f, 0.9f}, 0.06f, {.position = {0, 0.4f, 0}});
  gift.Paint(look::Gold);
  // The bands are 0.94 across against the box's 0.9, so they stand out by 0.02 on each side and do
  // not vanish inside it; their top is at 0.84, above the box's 0.8.
  gift.Box({0.94f, 0.84f, 0.2f}, {.position = {0, 0.42f, 0}});
  gift.Box({0.2f, 0.84f, 0.94f}, {.position = {0, 0.42f, 0}});
  return gift.Sphere(0.16f, {.position = {0, 0.92f, 0}}).Build();
}

// A wooden chest with its golden bands and lock.
Mesh MakeChest() {
  MeshBuilder chest;
  chest.Paint(Color::Hex(0xa8642f)).RoundedBox({0.9f, 0.55f, 0.62f}, 0.05f, {.position = {0, 0.3f, 0}});
  chest.Paint(Color::Hex(0xc47a3a)).Segments(12);
  chest.Cylinder(0.31f, 0.9f, {.position = {0, 0.58f, 0}, .rotation = {0, 0, 90}, .scale = {1, 1, 1}});
  chest.Paint(look::Gold);
  for (const float x : {-0.3f, 0.3f}) chest.Box({0.1f, 0.92f, 0.66f}, {.position = {x, 0.45f, 0}});
  return chest.Box({0.18f, 0.22f, 0.08f}, {.position = {0, 0.5f, 0.33f}}).Build();
}

// A stack of gold coins with one standing up in front.
Mesh MakeCoins() {
  MeshBuilder coins;
  coins.Segments(14).Paint(look::Gold);
  // The centres lie 0.11 apart for coins 0.1 thick, at heights 0.06, 0.17, 0.28 and 0.39, and i %
  // 2 shifts every second coin by 0.12 so that the stack looks uneven.
  for (int i = 0; i < 4; ++i)
    coins.Cylinder(0.3f, 0.1f, {.position = {0.12f * (i % 2), 0.06f + 0.11f * i, 0}});
  coins.Cylinder(0.32f, 0.1f, {.position = {-0.2f, 0.35f, 0.3f}, .rotation = {90, 0, 0}});
  return coins.Paint(Color::Hex(0xffe58a))
      .Cylinder(0.2f, 0.11f, {.position = {-0.2f, 0.35f, 0.31f}, .rotation = {90, 0, 0}})
      .Build();
}

// A hammer on a blue crate.
Mesh MakeBooster() {
  MeshBuilder booster;
  booster.Paint(look::Blue).RoundedBox({0.7f, 0.5f, 0.7f}, 0.06f, {.position = {0, 0.25f, 0}});
  booster.Paint(Color::Hex(0x8a5a33)).Segments(8);
  booster.Cylinder(0.06f, 0.8f, {.position = {0, 0.75f, 0}, .rotation = {0, 0, 30}});
  return booster.Paint(Color::Hex(0x9aa3a8))
      .Box({0.24f, 0.22f, 0.5f}, {.position = {0.2f, 1.1f, 0}, .rotation = {0, 0, 30}})
      .Build();
}

Mesh MakeMarker() { return MeshBuilder().Paint(look::Cream).Box({1.5f, 0.06f, 1.5f}).Build(); }

Mesh MakeInfinityMark() {
  MeshBuilder mark;
  for (const float x : {-0.2f, 0.2f}) mark.Paint(look::White).Torus(0.2f, 0.06f, {.position = {x, 1.3f, 0}});
  return mark.Build();
}

}  // namespace

// Scaled by the frame's length, so a turn takes one second at any frame rate: 6 degrees in a frame
// of 1/60 second.
void MapRewardRotator::OnFrame() { GetNode().Rotate({0, kDegreesPerSecond * frame::Delta(), 0}); }

void MapRewardCurrency::RegisterTemplates() {
  templates::Register<MapRewardCurrency>(kTemplate);
  const auto variant = [](std::string key, Mesh (*make)()) {
    templates::Register(
        key, [key, make](Node& root) { root.Add<MapRewardCurrency>().Build(root, Mesh::Shared(key, make)); });
  };
  variant(kChestTemplate, MakeChest);
  variant(kCoinsTemplate, MakeCoins);
  variant(kBoosterTemplate, MakeBooster);
}

void MapRewardCurrency::Build(Node& root) { Build(root, Mesh::Shared("city/reward_gift", MakeGift)); }

void MapRewardCurrency::Build(Node& root, const Mesh& look) {
  // Makes MapRewards::IsCollected look at whether its own footprint can still be built on, instead
  // of whether that space is unlocked.
  _unlockWhenBuildingIsOnSamePlace = true;
  root.Add<BoxCollider>(Vec3(1.5f, 2, 1.5f));
  _arrowHelper = root.Add<MetaRewardArrowHelper>();
  // The marker hangs from the root and the infinity mark from the gift, so the mark turns with the
  // gift while the marker stays still.
  _squareSprite =
      MeshRenderer::AddChild(root, "Marker", Mesh::Shared("city/reward_marker", MakeMarker)).GetNode();
  Node& gift = MeshRenderer::AddChild(root, "Gift", look).GetNode();
  _mapRewardRotator = gift.Add<MapRewardRotator>();
  _infiniteMesh =
      MeshRenderer::AddChild(gift, "Infinite", Mesh::Shared("city/reward_infinite", MakeInfinityMark))
          .GetNode();
}

void MapRewardCurrency::Init(CityController& cityController, Sprite rewardSprite, bool isInfinite,
                             std::function<void(Ref<MapReward>)> arrowHelperClicked) {
  _cityController = cityController;
  _arrowHelper->Init(cityController);
  _arrowHelper->HelperIcon().Init(std::move(rewardSprite), [self = Ref<MapReward>(this), arrowHelperClicked] {
    CallIfSet(arrowHelperClicked, self);
  });
  _mapRewardRotator->SetEnabled(false);
  _infiniteMesh->SetActive(isInfinite);
}

void MapRewardCurrency::TileAnimation(float height) {
  MapReward::TileAnimation(height);
  _mapRewardRotator->SetEnabled(height > 0);
  // Each call puts the gift back to its unturned pose, so it does not come to rest at whatever
  // angle the spin had reached.
  _mapRewardRotator->GetNode().SetLocalEulerAngles(Vec3(0));
}

void MapRewardCurrency::OnPointerClick(const PointerEvent& /*event*/) {
  if (!_cityController || _cityController->IsOnLevelUp() || _tooltipsRoutine.IsRunning()) return;
  if (!_currentTooltip) CreateTooltip();
  _tooltipsRoutine = Start(TooltipRoutine());
}

void MapRewardCurrency::OnDestroyed() {
  // The tooltip hangs from the tooltips canvas and not from this node, so it has to be destroyed
  // separately.
  if (_currentTooltip) _currentTooltip->Destroy();
}

void MapRewardCurrency::CreateTooltip() {
  Node& canvas = UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  // The scale animates this outer group while popups switch the bubble inside it, so the two do
  // not interfere and the overlay keeps running.
  const look::Widget tooltip = look::Group(canvas, "MapRewardTooltip", {0, 0}).Scale(0);
  const look::Widget bubble = look::Bubble(tooltip).Pin(anchor::Bottom, 0, 24);
  look::Text(bubble, "ID_META_POI_TOOLTIP", look::kCaptionSize);
  UI::UIOverlay& overlay = tooltip.Add<UI::UIOverlay>();
  overlay.hiddenUnderPopups = bubble;
  overlay.offset = {0, 1.4f, 0};
  overlay.Setup(_cityController->GetCamera().GetCamera());
  overlay.SetTarget(GetNode());
  _currentTooltip = tooltip;
}

Task<> MapRewardCurrency::TooltipRoutine() {
  const Ref<Node> tooltip = _currentTooltip;
  // The routine ends as the shrinking begins, so a tap in those last 0.2 seconds can start it
  // anew; the old tween has to go first, or it would work against the growth.
  tween::KillAll(tooltip);
  tooltip->SetActive(true);
  tween::Scale(tooltip, 1, kTooltipScaleSeconds);
  co_await Seconds(kTooltipSeconds);
  tween::Scale(tooltip, 0, kTooltipScaleSeconds).OnComplete([tooltip] { tooltip->SetActive(false); });
}

}  // namespace CityBuilder
