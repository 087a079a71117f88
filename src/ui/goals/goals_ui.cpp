/*
 * Lays out a row of goal icons and flies pieces from the board into them. Init creates the icons
 * hidden, Show reveals them and later freezes the layout, and Deinit removes the icons together
 * with any flights still under way. Icons are found by the address of their goal, so updates and
 * flights must pass the same goal objects that Init was given.
 */
#include "ui/goals/goals_ui.h"

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/goals/goals_system.h"
#include "look/kit.h"
#include "pieces/live/piece.h"
#include "ui/goals/goal_icon.h"
#include "ui/screens/ui_system.h"

namespace {

// How many frames the row has to place its icons before its layout is switched off.
constexpr int kLayoutFrames = 10;

// Dips, swells towards the player and then swings up into the icon.
ITransformAnimationData ArcFlight(float seconds, Vec2 sag) {
  return BezierTransformAnimationData{
      .Projectile = {.TimeToReachDestination = seconds, .MovementCurve = Ease::InSine},
      .BezierDownRandomRangeValues = sag};
}

void CompleteGoalForTesting(GoalDefinition& goal) {
  if (const auto gameplay = LevelsBasedGameplay::Current()) {
    gameplay->GetGoalsSystem().DEBUG_CompleteGoal(goal);
  }
}

}  // namespace

GoalsUi& GoalsUi::AddChild(Node& parent, Vec2 size, bool showGoalText) {
  const look::Widget root = look::Group(parent, "Goals", size);
  GoalsUi& goals = root.Add<GoalsUi>();
  goals._showGoalText = showGoalText;
  goals.Build(root);
  return goals;
}

void GoalsUi::Build(Node& root) {
  // The two share one space, so that an icon's place is a flight's destination.
  const Vec2 size = UiRect::Of(root).Size();
  const look::Widget icons = look::Row(root, 0).Size(size.x, size.y).Named("Icons");
  _iconsParent = icons;
  _layoutGroup = icons->Get<LayoutGroup>();
  _animationReference = look::Group(root, "Flights", size);

  _defaultAnimation = ArcFlight(0.65f, {160, 320});
  // A ball that was just made stays a moment longer where the player can see it.
  _animationDatas = {{PieceLayerTypes::Merge, ArcFlight(0.8f, {120, 220})}};
}

// Adds to the icons already listed, so Deinit belongs between two calls.
void GoalsUi::Init(const GoalList& goals) {
  _layoutGroup->SetEnabled(true);
  _iconsParent->SetActive(false);
  const Vec2 room = UiRect::Of(GetNode()).Size();
  // The largest square that fits: in a 740 by 240 area two goals get 240 each, four get 185. The
  // lower bound of 1 avoids a division by zero when there are no goals.
  _iconSize = std::min(room.y, room.x / std::max<float>(goals.size(), 1));
  // A counter stays readable however small its icon gets.
  const float fontSize = GoalIcon::kCounterFontSize * _iconSize / GoalIcon::kSize;
  // The counter already shrinks with its icon, to 87 units at icon size 240 and about 67 at 185.
  // The factor exceeds 1 only where that falls below the caption size; 0 hides the counter.
  const float textSize = _showGoalText ? std::max(1.f, look::kCaptionSize / fontSize) : 0;
  for (const auto& goal : goals) {
    const Ref<GoalIcon> icon = Instantiate<GoalIcon>(GoalIcon::kTemplate, _iconsParent);
    icon->SetSize(_iconSize);
    icon->Init(goal, textSize, CompleteGoalForTesting);
    _goalIcons.push_back(icon);
  }
}

void GoalsUi::Show() {
  ShowDebug();
  // With the layout off the icons keep their places, which flights read as destinations.
  _timerDisposable = timers::AfterFrames(kLayoutFrames, [this] { _layoutGroup->SetEnabled(false); });
}

void GoalsUi::ShowDebug() {
  _layoutGroup->SetEnabled(true);
  _iconsParent->SetActive(true);
}

void GoalsUi::Deinit() {
  // A timer left pending could switch off the layout that a following Init has just switched on.
  _timerDisposable.Dispose();
  for (const Ref<GoalIcon>& icon : std::exchange(_goalIcons, {})) {
    if (!icon) continue;
    icon->GetNode().SetActive(false);  // It lasts to the frame's end, and must not take room till then.
    icon->GetNode().Destroy();
  }
  RemoveProjectiles();
}

void GoalsUi::RemoveProjectiles() {
  for (const Ref<GoalProjectile>& projectile : std::exchange(_goalProjectiles, {})) {
    if (!projectile) continue;
    projectile->GetNode().SetActive(false);  // Or it might yet arrive in this frame.
    projectile->GetNode().Destroy();
  }
}

void GoalsUi::UpdateAllGoalsUi(const GoalList& goals) {
  for (const auto& goal : goals) UpdateGoalUi(*goal, false);
}

void GoalsUi::UpdateGoalUi(const GoalDefinition& goal, bool playFeedback) {
  if (const Ref<GoalIcon> icon = FindIcon(goal)) icon->UpdateUi(goal.Amount(), playFeedback);
}

// Compares addresses, so two goals with equal contents stay distinct. Gives null when no icon
// shows the goal.
Ref<GoalIcon> GoalsUi::FindIcon(const GoalDefinition& goal) const {
  const auto found = std::ranges::find(_goalIcons, &goal,
                                       [](const Ref<GoalIcon>& icon) { return &icon->GetGoalDefinition(); });
  return found == _goalIcons.end() ? nullptr : *found;
}

ITransformAnimationData GoalsUi::AnimationFor(const Piece& piece) const {
  // The active layer's type picks a special flight; without a layer or a matching entry the
  // default applies.
  if (const Ref<PieceLayer> layer = piece.ActiveLayer()) {
    const auto special = std::ranges::find(_animationDatas, layer->LayerType(), &AnimationByLayer::Type);
    if (special != _animationDatas.end()) return special->AnimationData;
  }
  return _defaultAnimation;
}

Vec3 GoalsUi::BoardToLocal(Vec3 world, const CinemachineCameraController& cameraController) const {
  // Goes from world to screen, to the interface, and then into the flights' own space. Depth is
  // dropped there, so a flight starts in the plane of the icons.
  const Vec3 onInterface = UiPackage::UiSystem::ScreenToUi(cameraController.GetWorldToScreenPoint(world));
  return {Vec2(_animationReference->InverseTransformPoint(onInterface)), 0};
}

void GoalsUi::PieceToGoalAnimation(Ref<Piece> piece, const GoalDefinition& goalDef,
                                   const CinemachineCameraController& cameraController,
                                   Action onAnimationDone) {
  const Ref<GoalIcon> icon = FindIcon(goalDef);
  // Without an icon the piece flies to the origin of the flights' space, so that the caller's
  // callback still comes.
  const Vec3 destination = icon ? icon->GetNode().LocalPosition() : Vec3(0);
  const Vec3 origin = BoardToLocal(piece->Position(), cameraController);

  // The piece sets off as large as it looked on the board, and lands as large as its icon.
  const float boardUnit = BoardToLocal(piece->Position() + axis::Right, cameraController).x - origin.x;
  // The lower bound keeps the division below from failing for a piece that has shrunk to nothing.
  const float pieceSize = boardUnit * std::max({piece->PieceScale().x, piece->PieceScale().y, 0.1f});
  const float pictureSize = _iconSize * GoalIcon::kPictureSize / GoalIcon::kSize;
  // The curve is relative to the size at the start. An icon of 240 has a picture of 183, so a
  // piece 60 units wide swells to 1.2 and ends at 3.05.
  const Curve scale{{0, 1}, {0.3f, 1.2f, Ease::OutQuad}, {1, pictureSize / pieceSize}};
  ITransformAnimationData animation = AnimationFor(*piece);
  // AnimationFor returns a copy, so this flight's scale does not leak into the stored animations.
  std::visit([&scale](auto& flight) { flight.Projectile.ScaleCurve = scale; }, animation);

  const Ref<GoalProjectile> projectile =
      Instantiate<GoalProjectile>(GoalProjectile::kTemplate, _animationReference);
  // Scaling the carrier by one board unit lets the piece keep its own board scale inside it.
  projectile->GetNode().SetLocalPosition(origin).SetLocalScale(boardUnit);
  _goalProjectiles.push_back(projectile);
  projectile->Init(destination, piece, animation, [this, projectile, onAnimationDone] {
    // Off the list before the callback runs, so a callback that removes the projectiles does not
    // meet this one again.
    std::erase(_goalProjectiles, projectile);
    CallIfSet(onAnimationDone);
  });
}
