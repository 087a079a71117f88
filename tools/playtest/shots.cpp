#include "playtest/shots.h"

#include "board/input/gameplay_input.h"
#include "board/launcher/shooter.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"

namespace {

// As a fraction of the screen: the middle of the board, where no button is.
constexpr Vec2 kDragCentre{0.5f, 0.45f};

bool IsPlaying() { return GameplayStateVariable::Current() == GameplayState::Playing; }

// How far a finger goes, in pixels, to bring the launcher to that x.
float DragLength(const Shooter& launcher, float x) {
  const ShooterPieceData& tuning = GameData::Get().ShooterData();
  const float distance =
      glm::distance(launcher.GetNode().Position(), CinemachineCameraController::GetCameraPos());
  const float way =
      std::clamp(x, -tuning.clampXPosition, tuning.clampXPosition) - launcher.CurrentPiecePosition().x;
  return way * tuning.swipeScreenRelation / CinemachineCameraController::GetFrustumWidth(distance) *
         display::Size().x;
}

}  // namespace

Ref<Shooter> CurrentLauncher() {
  const auto gameplay = LevelsBasedGameplay::Current();
  return gameplay ? gameplay->GetShooter() : nullptr;
}

bool IsLauncherReady() {
  const Ref<Shooter> launcher = CurrentLauncher();
  // A banner over the board, such as the one that cheers the last moves, takes the finger that would aim.
  const bool boardCovered = ui::HitTest(kDragCentre * display::Size()) != nullptr;
  return launcher && IsPlaying() && launcher->CanDoAction() && !launcher->ShootBlocked() &&
         LevelsBasedGameplay::Current()->GetGameplayInput().TakesTouches() && !boardCovered;
}

bool IsBoardAtRest() {
  if (!CurrentLauncher()) return false;
  PieceFinder& finder = LevelsBasedGameplay::Current()->GetPiecesManager().GetPieceFinder();
  return finder.AreAllPiecesReadyToCompleteLevel() && finder.AreAllPiecesSleeping();
}

bool MayShoot(double impatientAt) {
  return IsLauncherReady() && (IsBoardAtRest() || frame::Time() > impatientAt);
}

bool DragAndShoot(float x, const std::function<void()>& step) {
  const int movesMade = LevelSnapshot::Get().MovesCounter().Value();
  const Vec2 half{DragLength(*CurrentLauncher(), x) / 2, 0};
  const Vec2 centre = kDragCentre * display::Size();
  // The first move of a touch does not count, so the finger comes down a little aside.
  input::feed::Press(0, centre - half + Vec2(0, 1));
  step();
  for (const Vec2& position : {centre - half, centre + half}) {
    input::feed::Move(0, position);
    step();
  }
  input::feed::Release(0, centre + half);
  step();
  return LevelSnapshot::Get().MovesCounter().Value() != movesMade;
}
