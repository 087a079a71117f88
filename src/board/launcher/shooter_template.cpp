/*
 * Builds the launcher's child nodes and hands them to the fields that the rest of the class uses.
 * The spawn point sits highest, near the top end of the tube, and the queue node below it carries
 * the tube and its effects. The aiming line hangs under the move point, so it follows wherever
 * that node goes.
 */
#include "board/launcher/aiming_line.h"
#include "board/launcher/shooter.h"
#include "board/launcher/tube_shooter_animation_handler.h"
#include "engine/engine.h"
#include "engine/render/flat_renderers.h"
#include "look/theme.h"

namespace {

// Above the launcher. The tube comes out from under the moves counter and passes through the board's frame.
constexpr float kQueueHeight = 0.98f;
constexpr float kSpawnHeight = 1.9f;
constexpr Vec2 kTubeSize{0.92f, 1.5f};
constexpr int kBehindBalls = -1;

void AddTube(Node& queue) {
  // Raised by 0.29, which puts the centre of the rounded lower end exactly on the queue node.
  auto& glass =
      queue.AddChild("Tube").SetLocalPosition({0, kTubeSize.y / 2 - kTubeSize.x / 2, 0}).Add<BoxRenderer>();
  glass.size = kTubeSize;
  glass.style = {.color = look::Night,
                 .bottomColor = look::Ink,
                 .radius = kTubeSize.x / 2,
                 .outlineWidth = 0.07f,
                 .outlineColor = look::Cream};
  glass.SetSortingOrder(kBehindBalls);
}

}  // namespace

void Shooter::Build(Node& root) {
  _spawnPoint = root.AddChild("SpawnPoint").SetLocalPosition({0, kSpawnHeight, 0});

  Node& queue = root.AddChild("Queue").SetLocalPosition({0, kQueueHeight, 0});
  // One node serves as both the queue and its first position.
  _shooterQueue = queue;
  _queueInitialPos = queue;
  AddTube(queue);
  _tubeAnimatorHandler = queue.Add<TubeShooterAnimationHandler>();
  _tubeAnimatorHandler->Build(queue);

  _moveTransform = root.AddChild("MovePoint");
  Node& line = _moveTransform->AddChild("AimingLine");
  _aimingLine = line.Add<AimingLine>();
  _aimingLine->Build(line);
  line.SetActive(false);
}
