#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/system.h"
#include "engine/render/material.h"

class Camera;

namespace HalvexQel::PostProcess {

// Something done to a camera's picture. Effects are shared between those who use them.
class PostProcessEffect {
 public:
  virtual ~PostProcessEffect() = default;
  virtual void Render(const Texture& source, const Texture& destination) = 0;
  // Draws the camera into a new texture; null for an effect that does not.
  virtual Texture GenerateTexture(Camera&) { return {}; }
};

// Copies the picture through a material.
class SimplePostProcessEffect : public PostProcessEffect {
 public:
  explicit SimplePostProcessEffect(Material material) : _material(std::move(material)) {}
  void Render(const Texture& source, const Texture& destination) override;

 private:
  Material _material;
};

// Blurs in one pass. Its snapshots are small, which blurs them further.
class KawaseBlurPostProcessEffect : public PostProcessEffect {
 public:
  static constexpr ShaderId BLUR_AMOUNT_PROPERTY = "_BlurValue";

  KawaseBlurPostProcessEffect() { SetBlur(1); }
  void SetBlur(float blur) { _materialBlur.Values().SetFloat(BLUR_AMOUNT_PROPERTY, blur); }
  int DownSample() const { return _downSample; }
  void SetDownSample(int downSample) { _downSample = std::max(downSample, 1); }

  void Render(const Texture& source, const Texture& destination) override;
  Texture GenerateTexture(Camera& camera) override;

 private:
  Material _materialBlur{"blur"};
  int _downSample = 8;
};

// Blurs on the way down to a small picture, and again on the way back.
class SimpleBlurPostProcessEffect : public PostProcessEffect {
 public:
  static constexpr ShaderId BlurValue = "_BlurValue";

  void SetBlur(float blur) { _materialBlur.Values().SetFloat(BlurValue, blur); }
  void Render(const Texture& source, const Texture& destination) override;

 private:
  Material _materialBlur{"blur"};
  float _downScale = 0.25f;
};

// Beside a camera: draws it through its effects, and is enabled only while it has any. Effects are not
// chained: each reads the camera's own picture, so the last one's result is what remains.
class CameraPostProcess : public Component {
 public:
  explicit CameraPostProcess(std::string cameraId) : _cameraId(std::move(cameraId)) {}

  Camera& GetCamera() const { return *_camera; }
  bool IsCameraEnabled() const;

  void AddEffect(std::shared_ptr<PostProcessEffect> effect);
  // Its first occurrence.
  void RemoveEffect(const std::shared_ptr<PostProcessEffect>& effect);
  Texture GenerateTexture(PostProcessEffect& effect) { return effect.GenerateTexture(*_camera); }

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void CheckEnable() { SetEnabled(!_postProcessEffects.empty()); }

  std::string _cameraId;
  std::vector<std::shared_ptr<PostProcessEffect>> _postProcessEffects;
  Ref<Camera> _camera;
};

// The service that finds cameras by id. A call for an id that has no live camera does nothing.
class PostProcessSystem : public Orvalis::System {
 public:
  // Replaces an earlier camera of that id.
  void AddCameraPostProcess(const std::string& cameraId, CameraPostProcess& cameraPostProcess);
  void AddPostProcessEffect(const std::string& cameraId, std::shared_ptr<PostProcessEffect> effect);
  void RemovePostProcessEffect(const std::string& cameraId, const std::shared_ptr<PostProcessEffect>& effect);
  Texture GenerateTextureFromPostProcessEffect(const std::string& cameraId, PostProcessEffect& effect);
  void RenderPostProcessToTexture(const std::string& cameraId, Texture destination);

 private:
  Ref<CameraPostProcess> Find(const std::string& cameraId) const;

  std::map<std::string, Ref<CameraPostProcess>> _camerasPostProcess;
};

}  // namespace HalvexQel::PostProcess
