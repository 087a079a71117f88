#include "city/overlays/ui_overlay.h"

#include "city/citizens/character.h"
#include "economy/main_screen/main_screen.h"
#include "engine/animation/tween.h"
#include "engine/base/frame.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace CityBuilder::UI {
namespace {

constexpr float kAnimationTime = 0.3f;

// A point behind the camera comes out mirrored; this puts it on the edge that it lies beyond.
Vec2 InFront(Vec3 viewport) {
  if (viewport.z >= 0) return viewport;
  const Vec2 mirrored = 1.f - Vec2(viewport);
  const float largest = std::max(mirrored.x, mirrored.y);
  return largest > 0 ? mirrored / largest : mirrored;
}

// The home screen's bars, in canvas units in from the letterbox's top and bottom, and a margin at its sides:
// an overlay that keeps to the open view stays clear of them.
constexpr float kTopBars = 470;
constexpr float kBottomBars = 280;
constexpr float kSideMargin = 16;

// What of an overlay a player sees and touches, in screen pixels: its pictures, texts and buttons, but not
// the glows behind them.
std::optional<Rect> ShownRect(const Node& root) {
  std::optional<Rect> shown;
  for (const Ref<Graphic>& graphic : root.GetAllInChildren<Graphic>()) {
    if (graphic->GetNode().Get<BehindParent>()) continue;
    const Rect rect = graphic->GetRect().ScreenRect();
    if (rect.IsEmpty()) continue;
    shown = shown ? Rect::FromCorners(glm::min(shown->Min(), rect.Min()), glm::max(shown->Max(), rect.Max()))
                  : rect;
  }
  return shown;
}

// How far sideways to move what is shown so that it leaves the home screen's columns of buttons to them, in
// screen pixels: towards the middle, past the column that it meets.
float BesideSideButtons(const Rect& shown, float margin) {
  const Ref<MainScreen> home = UiPackage::UiSystem::GetStackedUiScreen<MainScreen>();
  if (!home) return 0;
  const float middle = display::Size().x / 2;
  for (const Ref<Node>& column : home->SideColumns()) {
    if (!column) continue;
    const std::optional<Rect> buttons = ShownRect(*column);
    if (!buttons || !buttons->Overlaps(shown)) continue;
    return buttons->Center().x < middle ? buttons->Max().x + margin - shown.Min().x
                                        : buttons->Min().x - margin - shown.Max().x;
  }
  return 0;
}

// How far to move what is shown so that it lies in the open view, clear of the bars and of the side
// buttons; along an axis where it is too big for that, its bottom or left stays in.
Vec2 IntoOpenView(const Rect& shown) {
  const float unit = display::Size().x / Canvas::kWidth;
  const Vec2 low = Vec2(kSideMargin, kBottomBars) * unit;
  const Vec2 high = display::Size() - Vec2(kSideMargin, kTopBars) * unit;
  Vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (shown.Max()[axis] > high[axis]) shift[axis] = high[axis] - shown.Max()[axis];
    if (shown.Min()[axis] + shift[axis] < low[axis]) shift[axis] = low[axis] - shown.Min()[axis];
  }
  const Vec2 moved = shown.Min() + shift;
  shift.x += BesideSideButtons({moved.x, moved.y, shown.width, shown.height}, kSideMargin * unit);
  return shift;
}

bool InOpenView(const Rect& shown) {
  const float unit = display::Size().x / Canvas::kWidth;
  const Vec2 low = Vec2(kSideMargin, kBottomBars) * unit;
  const Vec2 high = display::Size() - Vec2(kSideMargin, kTopBars) * unit;
  return shown.Min().x >= low.x - 0.5f && shown.Min().y >= low.y - 0.5f && shown.Max().x <= high.x + 0.5f &&
         shown.Max().y <= high.y + 0.5f;
}

// What the overlays that keep to the open view have taken of the screen in this frame, in screen pixels, so
// that each one after the first finds a spot of its own: two of them on one spot would hide each other's
// timers and take each other's taps.
struct TakenSpots {
  int64_t frame = -1;
  std::vector<Rect> rects;
};

TakenSpots& Taken() {
  static TakenSpots taken;
  if (taken.frame != frame::Count()) taken = {frame::Count(), {}};
  return taken;
}

std::optional<Rect> FirstOverlap(const Rect& shown, float margin) {
  for (const Rect& taken : Taken().rects)
    if (taken.Expanded(margin).Overlaps(shown)) return taken;
  return std::nullopt;
}

// How far to move what is shown, already in the open view, so that it meets none of the spots taken before
// it: beside the one that it meets, on the side where its own target lies, then on the other, then above or
// below; each way that stays in the open view and off the side buttons, the shortest that is free.
Vec2 BesideTakenSpots(const Rect& shown, Vec2 anchor) {
  const float margin = kSideMargin * display::Size().x / Canvas::kWidth;
  const std::optional<Rect> other = FirstOverlap(shown, margin);
  if (!other) return Vec2(0);
  const float toLeft = other->Min().x - margin - shown.Max().x;
  const float toRight = other->Max().x + margin - shown.Min().x;
  const float down = other->Min().y - margin - shown.Max().y;
  const float up = other->Max().y + margin - shown.Min().y;
  const bool leftFirst = anchor.x < other->Center().x;
  const bool downFirst = anchor.y < other->Center().y;
  const Vec2 ways[] = {{leftFirst ? toLeft : toRight, 0},
                       {leftFirst ? toRight : toLeft, 0},
                       {0, downFirst ? down : up},
                       {0, downFirst ? up : down}};
  for (const Vec2& way : ways) {
    const Rect moved{shown.x + way.x, shown.y + way.y, shown.width, shown.height};
    if (!InOpenView(moved) || FirstOverlap(moved, margin)) continue;
    if (BesideSideButtons(moved, margin) != 0) continue;
    return way;
  }
  return Vec2(0);
}

}  // namespace

// The overlays lie under every screen, as the world does; they also step aside under all that is not the
// home screen, so that nothing of them shows or answers through a popup.
void UIOverlay::OnLateFrame() {
  if (hiddenUnderPopups) {
    const Ref<UiPackage::UiScreen> top = UiPackage::UiSystem::GetTopScreen();
    hiddenUnderPopups->SetActive(!top || bool(top.As<MainScreen>()));
  }
  if (!_target) return;
  Node& node = GetNode();
  const Vec3 position = _target->Position() + offset;
  if (isInWorldCanvas || !_worldCamera) {
    node.SetPosition(position);
    return;
  }
  const Vec2 screen = InFront(_worldCamera->WorldToViewport(position)) * _worldCamera->PixelSize();
  PlaceAt(screen);
  if (!keepsToOpenView) return;
  const std::optional<Rect> shown = ShownRect(node);
  if (!shown) return;
  const Vec2 intoView = IntoOpenView(*shown);
  const Rect inView{shown->x + intoView.x, shown->y + intoView.y, shown->width, shown->height};
  const Vec2 aside = BesideTakenSpots(inView, screen);
  PlaceAt(screen + intoView + aside);
  Taken().rects.push_back({inView.x + aside.x, inView.y + aside.y, inView.width, inView.height});
}

void UIOverlay::PlaceAt(Vec2 screen) {
  Node& node = GetNode();
  node.SetPosition(UiPackage::UiSystem::ScreenToUi(Vec3(screen, 0)));
  node.SetLocalPosition(
      Vec3(Vec2(node.LocalPosition()), 0));  // Onto the canvas, from the camera's own plane.
}

void CharacterOverlay::Build(Node& root) {
  offset = {0, 1.1f, 0};
  const look::Widget bubble = look::Bubble(look::Widget(root).Size(0)).Padding(16).Pin(anchor::Bottom, 0, 24);
  hiddenUnderPopups = bubble;
  _icon = look::Icon(bubble, "", 84);
  _localizeLbl = look::Text(bubble, "", look::kCaptionSize).Hidden();
}

void CharacterOverlay::SetTarget(Ref<Node> target) {
  if (_character) _character->ShowEmoji = false;
  UIOverlay::SetTarget(target);
  _character = target ? target->Get<Character>() : nullptr;
  if (_character) _character->ShowEmoji = true;
}

void CharacterOverlay::Show(float duration) {
  if (_character) {
    const Sprite picture = _character->BubbleDelegate();
    _icon->SetSprite(picture);
    _icon->GetNode().SetActive(bool(picture));
    _localizeLbl->SetTerm(_character->BubbleText);
    _localizeLbl->GetNode().SetActive(!picture);
  }
  SetEnabled(true);
  ScaleTo(1);
  HideAfter(duration);
}

void CharacterOverlay::Hide() {
  if (_character) std::exchange(_character, nullptr)->ShowEmoji = false;
  ScaleTo(0);
}

void CharacterOverlay::HideAfter(float seconds) {
  StopTasks();
  Start(HideRoutine(seconds));
}

Task<> CharacterOverlay::HideRoutine(float seconds) {
  co_await Seconds(seconds);
  Hide();
  co_await Seconds(kAnimationTime);
  SetEnabled(false);
}

void CharacterOverlay::ScaleTo(float scale) {
  tween::KillAll(GetNode());
  tween::Scale(GetNode(), scale, kAnimationTime);
}

}  // namespace CityBuilder::UI
