#include "city/rewards/map_reward_currency.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/overlays/arrow_helper.h"
#include "city/overlays/ui_overlay.h"
#include "engine/animation/tween.h"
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
  gift.Box({0.94f, 0.84f, 0.2f}, {.position = {0, 0.42f, 0}});
  gift.Box({0.2f, 0.84f, 0.94f}, {.position = {0, 0.42f, 0}});
  return gift.Sphere(0.16f, {.position = {0, 0.92f, 0}}).Build();
}

Mesh MakeMarker() { return MeshBuilder().Paint(look::Cream).Box({1.5f, 0.06f, 1.5f}).Build(); }

Mesh MakeInfinityMark() {
  MeshBuilder mark;
  for (const float x : {-0.2f, 0.2f}) mark.Paint(look::White).Torus(0.2f, 0.06f, {.position = {x, 1.3f, 0}});
  return mark.Build();
}

}  // namespace

void MapRewardRotator::OnFrame() { GetNode().Rotate({0, kDegreesPerSecond * frame::Delta(), 0}); }

void MapRewardCurrency::Build(Node& root) {
  _unlockWhenBuildingIsOnSamePlace = true;
  root.Add<BoxCollider>(Vec3(1.5f, 2, 1.5f));
  _arrowHelper = root.Add<MetaRewardArrowHelper>();
  _squareSprite =
      MeshRenderer::AddChild(root, "Marker", Mesh::Shared("city/reward_marker", MakeMarker)).GetNode();
  Node& gift = MeshRenderer::AddChild(root, "Gift", Mesh::Shared("city/reward_gift", MakeGift)).GetNode();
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
  _mapRewardRotator->GetNode().SetLocalEulerAngles(Vec3(0));
}

void MapRewardCurrency::OnPointerClick(const PointerEvent& /*event*/) {
  if (!_cityController || _cityController->IsOnLevelUp() || _tooltipsRoutine.IsRunning()) return;
  if (!_currentTooltip) CreateTooltip();
  _tooltipsRoutine = Start(TooltipRoutine());
}

void MapRewardCurrency::OnDestroyed() {
  if (_currentTooltip) _currentTooltip->Destroy();
}

void MapRewardCurrency::CreateTooltip() {
  Node& canvas = UiPackage::UiSystem::Instance()->GetTooltipsCanvas()->GetNode();
  const look::Widget tooltip = look::Group(canvas, "MapRewardTooltip", {0, 0}).Scale(0);
  look::Text(look::Bubble(tooltip).Pin(anchor::Bottom, 0, 24), "ID_META_POI_TOOLTIP", look::kCaptionSize);
  UI::UIOverlay& overlay = tooltip.Add<UI::UIOverlay>();
  overlay.offset = {0, 1.4f, 0};
  overlay.Setup(_cityController->GetCamera().GetCamera());
  overlay.SetTarget(GetNode());
  _currentTooltip = tooltip;
}

Task<> MapRewardCurrency::TooltipRoutine() {
  const Ref<Node> tooltip = _currentTooltip;
  tween::KillAll(tooltip);
  tooltip->SetActive(true);
  tween::Scale(tooltip, 1, kTooltipScaleSeconds);
  co_await Seconds(kTooltipSeconds);
  tween::Scale(tooltip, 0, kTooltipScaleSeconds).OnComplete([tooltip] { tooltip->SetActive(false); });
}

}  // namespace CityBuilder
