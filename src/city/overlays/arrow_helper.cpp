/*
 * Shows a button near the screen's edge with an arrow towards an object that is out of view. Init
 * creates the icon under the UI canvas, and OnLateFrame then places or hides it each frame,
 * depending on the active screen, the city's mode and where the camera sees the node. As the icon
 * is not a child of the node it points to, the helper destroys it itself.
 */
#include "city/overlays/arrow_helper.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "economy/main_screen/main_screen.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using CityBuilder::CityController;
using UiPackage::UiSystem;

namespace {

// Both in fractions of the screen. An object counts as seen a little beyond the edges; the icon keeps clear
// of the panels.
constexpr Vec2 kSeenFrom{-0.05f, 0.1f};
constexpr Vec2 kSeenTo{1.05f, 1.05f};
constexpr Vec2 kIconFrom{0.11f, 0.38f};
constexpr Vec2 kIconTo{0.89f, 0.72f};

}  // namespace

void ArrowHelperIcon::Build(Node& root) {
  const look::Widget holder = look::Widget(root).Size(look::kMinHitSize);
  const look::Widget arrow = look::Group(holder, "Arrow");
  // The picture sits above the middle of its group, so turning the group swings it around the
  // button. At angle 0 it points up.
  look::Icon(arrow, "icons/play", 64).At(0, 84).Rotate(90);
  _arrow = arrow;
  const look::Widget button = look::IconButton(holder, "ShowOnMap", look::Blue, "");
  _button = button;
  _icon = look::Icon(button, "", 92);
}

void ArrowHelperIcon::Init(Sprite sprite, Action onClick) {
  _icon->SetSprite(std::move(sprite));
  _button->Init(std::move(onClick));
}

void ArrowHelper::Init(CityController& cityController) {
  _cityController = cityController;
  _helperIcon =
      Instantiate<ArrowHelperIcon>(ArrowHelperIcon::kTemplate, UiSystem::Instance()->GetCanvas()->GetNode());
  _helperIcon->GetNode().SetAsFirstSibling();
  HideArrow();
  // Until the first screen event the flag keeps its initial true, as if the main screen were open.
  Own(UiSystem::OnScreenActivated().Subscribe(
      [this](Ref<UiPackage::UiScreen> screen) { _updateIconOnMainScreen = bool(screen.As<MainScreen>()); }));
}

void ArrowHelper::HideArrow() {
  if (_helperIcon) _helperIcon->GetNode().SetActive(false);
}

void ArrowHelper::Deactivate() {
  HideArrow();
  // Hiding alone would not last, since the next OnLateFrame could show the icon again.
  SetEnabled(false);
}

void ArrowHelper::DestroyIcon() {
  // The reference is cleared as well, so a second call, such as the one from OnDestroyed, does
  // nothing.
  if (_helperIcon) std::exchange(_helperIcon, nullptr)->GetNode().Destroy();
}

void ArrowHelper::OnLateFrame() {
  if (!_helperIcon || !_cityController) return;
  _updateIconOnMainScreen&& IsAllowedIn(*_cityController) ? PlaceIcon() : HideArrow();
}

void ArrowHelper::PlaceIcon() {
  const Camera& camera = _cityController->GetCamera().GetCamera();
  const Vec2 seenAt = camera.WorldToViewport(GetNode().Position());
  // Clamping leaves a point unchanged only if it is inside the range. At (0.5, 0.05) y becomes
  // 0.1, so the object counts as out of view.
  if (glm::clamp(seenAt, kSeenFrom, kSeenTo) == seenAt) return HideArrow();

  // The offset shifts what the arrow aims at, but not the test above.
  const Vec2 aim = camera.WorldToViewport(GetNode().Position() + offset);
  // The angle is measured from straight up and negated, as positive z turns go counterclockwise.
  // An aim of (1.5, 0.5) gives atan2(1, 0) = 90, so the arrow turns by -90 and points right.
  _helperIcon->Arrow().SetLocalEulerAngles({0, 0, -glm::degrees(std::atan2(aim.x - 0.5f, aim.y - 0.5f))});
  Node& icon = _helperIcon->GetNode();
  icon.SetActive(true);
  // The same aim is clamped to (0.89, 0.5), which on a screen of 1000 by 2000 pixels is (890,
  // 1000).
  icon.SetPosition(UiSystem::ScreenToUi(Vec3(glm::clamp(aim, kIconFrom, kIconTo) * camera.PixelSize(), 0)));
  // Drops the depth that the conversion may leave, to keep the icon in its parent's plane.
  icon.SetLocalPosition(Vec3(Vec2(icon.LocalPosition()), 0));
}

bool ArrowHelper::IsAllowedIn(const CityController& city) const {
  return city.Mode() == CityController::CityMode::Idle && !city.IsOnLevelUp() && !city.IsOnTutorial.Value();
}

bool MetaRewardArrowHelper::IsAllowedIn(const CityController& city) const {
  return city.Mode() == CityController::CityMode::Build && !city.IsOnTutorial.Value();
}
