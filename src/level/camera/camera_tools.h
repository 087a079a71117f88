#pragma once

#include <filesystem>
#include <optional>

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

class Camera;

// Beside a camera that stands at an offset from its parent: fits it to the screen's proportions.
class CameraCinemachineResize : public Component {
 public:
  // Does nothing for a camera that does not follow its parent.
  void Resize();

  void OnCreated() override;
  void OnStarted() override { Resize(); }
  void OnFrame() override;

  Vec2Int aspectRatioBase{9, 16};
  bool followsParent = true;
  bool recalculateInUpdate = false;
  bool resizeBiggerAspect = false;

 private:
  Ref<Camera> _camera;
  float _cameraAspecRatioBase = 0;  // The field of view that it was made with.
  Vec3 _cameraPosBase{0};
};

// A plain camera's conversions, and a timed move.
class CameraController : public Component {
 public:
  explicit CameraController(Camera& camera);

  Vec3 GetCameraPos() const;
  Vec3 GetWorldPosFromScreenPos(float x, float y, float depth) const;
  Vec3 GetScreenPosFromWorldPos(Vec3 worldPoint) const;
  void GoTo(Vec3 position, float time, float waitTime) { Start(GoToRoutine(position, time, waitTime)); }

 private:
  Task<> GoToRoutine(Vec3 target, float time, float waitTime);

  Ref<Camera> _camera;
};

// Takes the picture of one object, by moving it in front of an orthographic camera for an instant.
class CameraTextureGenerator : public Component {
 public:
  // The camera is on a child. The margin is a fraction of the object's size, on each side.
  CameraTextureGenerator(Camera& projectionCamera, Vec2Int textureSize, float textureMargin);

  float TextureMargin() const { return _textureMargin; }
  Texture GenerateTextureFrom(Node& object, float objectSize, std::optional<float> textureMargin = {});

  void OnCreated() override;

 private:
  Ref<Camera> _projectionCamera;
  Vec2Int _textureSize;
  float _textureMargin;
};

// Saves what the screen shows.
class ScreenShotCapturer : public Component {
 public:
  // False if it could not be written.
  bool Capture(const std::filesystem::path& path) const;
};
