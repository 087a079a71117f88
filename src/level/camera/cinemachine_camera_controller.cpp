/*
 * Makes the level's camera from tuning data and drives its position, field of view and shake until
 * DeInit destroys it. The camera sits in one global slot that the static queries read, so they
 * need Init to have run and no DeInit since. Animations are coroutines that write to that camera
 * once a frame. Init records the resting position and field of view, and Reset puts those back
 * instead of undoing whatever was under way.
 */
#include "level/camera/cinemachine_camera_controller.h"

#include "core/tuning/tuning.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "pieces/rendering/camera_impulse_message.h"

namespace {

struct GameplayCamera {
  Ref<Camera> camera;
};

// Calls `apply` every frame with the curve's way from 0 to 1, and last with exactly 1.
Task<> FollowCurve(float duration, Curve curve, std::function<void(float)> apply) {
  // Time is added before the curve is read, so the first frame already moves. With a duration of
  // 0.5 and frames of 0.2, the curve is read at 0.4, 0.8 and 1. A duration of zero skips the loop,
  // and with it the division.
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += frame::Delta();
    apply(math::Clamp01(curve.Evaluate(math::Clamp01(elapsed / duration))));
    co_await NextFrame();
  }
  apply(1);
}

}  // namespace

void CameraBoardTransitionAnimationData::Fields(Archive& archive) {
  archive("_zoomFoVOffset", _zoomFoVOffset);
  archive("_zoomAnimationTime", _zoomAnimationTime);
  archive("_zoomToMovementWaitTime", _zoomToMovementWaitTime);
  archive("_zoomAnimationCurve", _zoomAnimationCurve);
  archive("_movementAniamtionTime", _movementAniamtionTime);
  archive("_movementAnimationCurve", _movementAnimationCurve);
}

void CinemachineCameraController::Fields(Archive& archive) {
  archive("_cameraAORef", _cameraAORef);
  archive("_cameraRef", _cameraRef);
  archive("_boardTransitionData", _boardTransitionData);
  archive("_shakeUnitsPerIntensity", _shakeUnitsPerIntensity);
}

void CinemachineCameraController::Init(bool needAO) {
  tuning::Read("GameplayCamera", *this);
  const Ref<Camera> camera = Instantiate<Camera>(needAO ? _cameraAORef : _cameraRef, GetNode());
  Global<GameplayCamera>().camera = camera;
  _restPosition = camera->GetNode().LocalPosition();
  _restFieldOfView = camera->fieldOfView;
  for (const Ref<Node>& child : camera->GetNode().Children()) {
    if ((_overUiCamera = child->Get<Camera>())) break;
  }
  _impulses = broker::Subscribe<CameraImpulseMessage>([camera](const CameraImpulseMessage& impulse) {
    if (camera) camera->Shake(impulse.noise.amplitude, impulse.duration, 0.2f, impulse.noise.frequency);
  });
}

void CinemachineCameraController::DeInit() {
  Reset();
  _impulses.Dispose();
  if (const Ref<Camera> camera = std::exchange(Global<GameplayCamera>().camera, nullptr)) {
    camera->GetNode().Destroy();
  }
}

void CinemachineCameraController::Reset() {
  StopShake();
  // Stopped before the pose is restored, or a running zoom or move would overwrite it on the next
  // frame.
  StopTasks();
  // With the count at 0, DisableUICamera stays at 0 and switches the camera off, however many
  // users had enabled it.
  _enableCount = 0;
  DisableUICamera();
  if (!GetCamera()) return;
  GetCamera()->GetNode().SetLocalPosition(_restPosition);
  SetFieldOfView(_restFieldOfView);
}

Ref<Camera> CinemachineCameraController::GetCamera() { return Global<GameplayCamera>().camera; }

void CinemachineCameraController::EnableUICamera() {
  ++_enableCount;
  if (_overUiCamera) _overUiCamera->SetEnabled(true);
}

void CinemachineCameraController::DisableUICamera() {
  // Held at 0, so a disable without an enable does not cancel a later enable.
  _enableCount = std::max(_enableCount - 1, 0);
  if (_enableCount == 0 && _overUiCamera) _overUiCamera->SetEnabled(false);
}

Vec3 CinemachineCameraController::GetCameraPos() { return GetCamera()->GetNode().Position(); }

Vec3 CinemachineCameraController::GetWorldToScreenPoint(Vec3 worldPoint) {
  return GetCamera()->WorldToScreen(worldPoint);
}

Vec3 CinemachineCameraController::GetWorldPosFromScreenPos(float x, float y, float depth) {
  return GetCamera()->ScreenToWorld({x, y, depth});
}

float CinemachineCameraController::GetFrustumHeight(float distance) {
  return GetCamera()->ViewHeight(distance);
}

float CinemachineCameraController::GetFrustumWidth(float distance) {
  return GetFrustumHeight(distance) * GetCamera()->Aspect();
}

void CinemachineCameraController::DoShake(float intensity, float duration) {
  if (_shakeRoutine.IsRunning() || !GetCamera()) return;
  _shakeRoutine = Start(UpdateCameraShakeRoutine(intensity, duration));
}

Task<> CinemachineCameraController::UpdateCameraShakeRoutine(float intensity, float duration) {
  // Strength falls in a straight line: over 1 second in frames of 0.25 the factors are 0.75, 0.5,
  // 0.25 and 0. The last pass clamps to 0, so no shake is left behind.
  for (float left = duration; left > 0;) {
    left -= frame::Delta();
    GetCamera()->SetShakeAmplitude(_shakeUnitsPerIntensity * intensity * math::Clamp01(left / duration));
    co_await NextFrame();
  }
}

void CinemachineCameraController::StopShake() {
  _shakeRoutine.Stop();
  if (GetCamera()) GetCamera()->SetShakeAmplitude(0);
}

void CinemachineCameraController::DoBoardTransition(Vec3 offset, Action onCameraTransitionEnd) {
  Start(BoardTransition(offset, std::move(onCameraTransitionEnd)));
}

// Only the waits are awaited; the zooms and the move run beside them. With a zoom of 0.5, a wait
// of 0.3 and a move of 1, the move starts at 0.3, the zoom back at 1.3, and onEnd is called at
// 1.6, while that zoom still has 0.2 to go.
Task<> CinemachineCameraController::BoardTransition(Vec3 offset, Action onEnd) {
  const CameraBoardTransitionAnimationData& data = _boardTransitionData;
  Start(Zoom(data._zoomFoVOffset));
  co_await Seconds(data._zoomToMovementWaitTime);
  Start(Transition(offset));
  co_await Seconds(data._movementAniamtionTime);
  // Starts from the field of view of that moment, so the first zoom has to be over by now for the
  // two offsets to cancel: 60 to 70, then 70 to 60.
  Start(Zoom(-data._zoomFoVOffset));
  co_await Seconds(data._zoomToMovementWaitTime);
  CallIfSet(onEnd);
}

Task<> CinemachineCameraController::Zoom(float offset) {
  return FollowCurve(_boardTransitionData._zoomAnimationTime, _boardTransitionData._zoomAnimationCurve,
                     [this, offset, from = GetCamera()->fieldOfView](float progress) {
                       SetFieldOfView(from + offset * progress);
                     });
}

Task<> CinemachineCameraController::Transition(Vec3 offset) {
  const Ref<Node> node = GetCamera()->GetNode();
  return FollowCurve(_boardTransitionData._movementAniamtionTime,
                     _boardTransitionData._movementAnimationCurve,
                     [node, offset, from = node->LocalPosition()](float progress) {
                       node->SetLocalPosition(from + offset * progress);
                     });
}

void CinemachineCameraController::SetFieldOfView(float degrees) {
  GetCamera()->fieldOfView = degrees;
  // Both cameras keep one field of view, or what the second draws would shift against the first.
  if (_overUiCamera) _overUiCamera->fieldOfView = degrees;
}
