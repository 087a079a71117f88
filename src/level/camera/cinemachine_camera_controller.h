#pragma once

#include <string>

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Archive;
class Camera;

// How the camera travels from one room to the next. Times are seconds.
struct CameraBoardTransitionAnimationData {
  float _zoomFoVOffset = 0;
  float _zoomAnimationTime = 0;
  float _zoomToMovementWaitTime = 0;
  Curve _zoomAnimationCurve;
  float _movementAniamtionTime = 0;
  Curve _movementAnimationCurve;

  float ZoomFoVOffset() const { return _zoomFoVOffset; }
  float ZoomAnimationTime() const { return _zoomAnimationTime; }
  float ZoomToMovementWaitTime() const { return _zoomToMovementWaitTime; }
  float MovementAniamtionTime() const { return _movementAniamtionTime; }

  void Fields(Archive& archive);
};

// The level's camera: it makes it, shakes it and moves it between rooms. Put it on a node of its own at the
// origin. The camera stands at (0, 5.5, -30), shows 9 by 16 units of the board's plane, and carries the
// episode's background.
class CinemachineCameraController : public Component {
 public:
  void Init(bool needAO);
  void DeInit();
  // For a restart: ends any shake or journey, and returns to the first room.
  void Reset();

  // Null outside a level.
  static Ref<Camera> GetCamera();
  // Draws the board's pieces over the interface while somebody has enabled it.
  Ref<Camera> GetUICamera() const { return _overUiCamera; }
  void EnableUICamera();
  void DisableUICamera();

  static Vec3 GetCameraPos();
  static Vec3 GetWorldToScreenPoint(Vec3 worldPoint);
  // `depth` is the distance along the view.
  static Vec3 GetWorldPosFromScreenPos(float x, float y, float depth);
  static float GetFrustumHeight(float distance);
  static float GetFrustumWidth(float distance);

  // Dies away over the duration. Ignored while another shake runs.
  void DoShake(float intensity, float duration);
  void StopShake();

  const CameraBoardTransitionAnimationData& BoardTransitionData() const { return _boardTransitionData; }
  void DoBoardTransition(Vec3 offset, Action onCameraTransitionEnd);

  void Fields(Archive& archive);

 private:
  Task<> UpdateCameraShakeRoutine(float intensity, float duration);
  Task<> BoardTransition(Vec3 offset, Action onEnd);
  Task<> Zoom(float offset);
  Task<> Transition(Vec3 offset);
  void SetFieldOfView(float degrees);

  std::string _cameraAORef;
  std::string _cameraRef;
  CameraBoardTransitionAnimationData _boardTransitionData;
  float _shakeUnitsPerIntensity = 0;

  Ref<Camera> _overUiCamera;
  TaskHandle _shakeRoutine;
  int _enableCount = 0;
  Vec3 _restPosition{0};
  float _restFieldOfView = 0;
  Subscription _impulses;
};
