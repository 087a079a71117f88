/*
 * Holds separate helpers around a camera: fitting its field of view to the window, moving a node
 * over time, converting between screen and world positions, and taking pictures of an object or of
 * the screen.
 */
#include "level/camera/camera_tools.h"

#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

void CameraCinemachineResize::OnCreated() {
  _camera = GetNode().Get<Camera>();
  // The starting values are kept so that Resize works from them on each call; scaling the current
  // ones would add up from frame to frame.
  _cameraAspecRatioBase = _camera->fieldOfView;
  _cameraPosBase = GetNode().LocalPosition();
}

void CameraCinemachineResize::OnFrame() {
  if (recalculateInUpdate) Resize();
}

void CameraCinemachineResize::Resize() {
  if (!followsParent) return;
  const Vec2 stretch = display::Size() / Vec2(aspectRatioBase);
  const float ratio = stretch.x / stretch.y;
  // A window twice as wide for its height as the base gives a ratio of 2: a field of view of 30
  // becomes 15 and a z of -30 becomes -60.
  if (ratio > 1 && resizeBiggerAspect) {
    _camera->fieldOfView = _cameraAspecRatioBase / ratio;
    GetNode().SetLocalPosition(_cameraPosBase * Vec3(1, 1, ratio));
  } else {
    _camera->fieldOfView = _cameraAspecRatioBase * ratio;
  }
}

CameraController::CameraController(Camera& camera) : _camera(camera) {}

Vec3 CameraController::GetCameraPos() const { return _camera->GetNode().Position(); }

Vec3 CameraController::GetWorldPosFromScreenPos(float x, float y, float depth) const {
  return _camera->ScreenToWorld({x, y, depth});
}

Vec3 CameraController::GetScreenPosFromWorldPos(Vec3 worldPoint) const {
  return _camera->WorldToScreen(worldPoint);
}

Task<> CameraController::GoToRoutine(Vec3 target, float time, float waitTime) {
  co_await Seconds(waitTime);
  const Vec3 from = GetNode().Position();
  // A time of 0 or less skips the loop, so the line after it jumps straight to the target.
  for (float elapsed = 0; elapsed < time;) {
    elapsed += frame::kPhysicsStep;
    GetNode().SetPosition(math::Lerp(from, target, elapsed / time));
    co_await NextPhysicsStep();
  }
  GetNode().SetPosition(target);
}

CameraTextureGenerator::CameraTextureGenerator(Camera& projectionCamera, Vec2Int textureSize,
                                               float textureMargin)
    : _projectionCamera(projectionCamera), _textureSize(textureSize), _textureMargin(textureMargin) {}

void CameraTextureGenerator::OnCreated() { _projectionCamera->GetNode().SetActive(false); }

Texture CameraTextureGenerator::GenerateTextureFrom(Node& object, float objectSize,
                                                    std::optional<float> textureMargin) {
  const Ref<Node> parent = object.Parent();
  const Vec3 position = object.Position();
  object.SetParent(GetNode(), Keep::Local);
  // With an object size of 2 and a margin of 0.1 the camera's size is 1.2. A margin given in the
  // call wins over the one from the constructor.
  _projectionCamera->orthographicSize = objectSize * (0.5f + textureMargin.value_or(_textureMargin));
  const Texture picture = _projectionCamera->RenderToTexture(_textureSize.x, _textureSize.y);
  object.SetParent(parent, Keep::Local);
  object.SetPosition(position);
  return picture;
}

bool ScreenShotCapturer::Capture(const std::filesystem::path& path) const {
  return render::SaveScreenshot(path);
}
