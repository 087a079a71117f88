/*
 * Draws camera pictures through effect materials and lets callers reach a camera by its id. A
 * CameraPostProcess enters itself in PostProcessSystem when it is created; calls to the system
 * then look it up and pass the work on. Adding the first effect or removing the last switches the
 * component on or off, which hangs its drawing function on the camera or takes it away.
 */
#include "level/camera/post_process.h"

#include "core/services/service_locator.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"

namespace HalvexQel::PostProcess {

void SimplePostProcessEffect::Render(const Texture& source, const Texture& destination) {
  render::Blit(source, destination, _material);
}

void KawaseBlurPostProcessEffect::Render(const Texture& source, const Texture& destination) {
  render::Blit(source, destination, _materialBlur);
}

Texture KawaseBlurPostProcessEffect::GenerateTexture(Camera& camera) {
  // Integer division, kept to at least 1 pixel a side: a 1080 by 1920 display at the default 8
  // gives 135 by 240.
  const Vec2Int size = glm::max(Vec2Int(display::Size()) / _downSample, 1);
  return camera.RenderToTexture(size.x, size.y);
}

void SimpleBlurPostProcessEffect::Render(const Texture& source, const Texture& destination) {
  // A quarter of each side, so 1080 by 1920 passes through 270 by 480.
  const Vec2Int size = glm::max(Vec2Int(Vec2(source.Width(), source.Height()) * _downScale), 1);
  const Texture small = Texture::Target(size.x, size.y);
  render::Blit(source, small, _materialBlur);
  render::Blit(small, destination, _materialBlur);
}

bool CameraPostProcess::IsCameraEnabled() const { return GetNode().IsActive(); }

void CameraPostProcess::AddEffect(std::shared_ptr<PostProcessEffect> effect) {
  _postProcessEffects.push_back(std::move(effect));
  CheckEnable();
}

void CameraPostProcess::RemoveEffect(const std::shared_ptr<PostProcessEffect>& effect) {
  const auto found = std::ranges::find(_postProcessEffects, effect);
  if (found != _postProcessEffects.end()) _postProcessEffects.erase(found);
  CheckEnable();
}

void CameraPostProcess::OnCreated() {
  // Found before the component registers, since the system hands this camera out through
  // GetCamera.
  _camera = GetNode().Get<Camera>();
  if (const auto system = Orvalis::ServiceLocator::TryGetService<PostProcessSystem>()) {
    system->AddCameraPostProcess(_cameraId, *this);
  }
  CheckEnable();
}

void CameraPostProcess::OnActivated() {
  _camera->imageEffect = [this](const Texture& source, const Texture& destination) {
    // The list is read at each draw, so effects added or removed later need no new function here.
    for (const auto& effect : _postProcessEffects) effect->Render(source, destination);
  };
}

void CameraPostProcess::OnDeactivated() {
  if (_camera) _camera->imageEffect = nullptr;
}

void PostProcessSystem::AddCameraPostProcess(const std::string& cameraId,
                                             CameraPostProcess& cameraPostProcess) {
  _camerasPostProcess[cameraId] = cameraPostProcess;
}

void PostProcessSystem::AddPostProcessEffect(const std::string& cameraId,
                                             std::shared_ptr<PostProcessEffect> effect) {
  if (const auto camera = Find(cameraId)) camera->AddEffect(std::move(effect));
}

void PostProcessSystem::RemovePostProcessEffect(const std::string& cameraId,
                                                const std::shared_ptr<PostProcessEffect>& effect) {
  if (const auto camera = Find(cameraId)) camera->RemoveEffect(effect);
}

Texture PostProcessSystem::GenerateTextureFromPostProcessEffect(const std::string& cameraId,
                                                                PostProcessEffect& effect) {
  const auto camera = Find(cameraId);
  return camera ? camera->GenerateTexture(effect) : Texture();
}

void PostProcessSystem::RenderPostProcessToTexture(const std::string& cameraId, Texture destination) {
  const auto postProcess = Find(cameraId);
  if (!postProcess) return;
  Camera& camera = postProcess->GetCamera();
  camera.target = std::move(destination);
  camera.Render();
  // Cleared rather than restored: the camera goes back to having no target, whatever it had
  // before.
  camera.target = {};
}

Ref<CameraPostProcess> PostProcessSystem::Find(const std::string& cameraId) const {
  // Entries are never erased, so a found one may belong to a camera that is gone; callers test the
  // result for both cases.
  const auto found = _camerasPostProcess.find(cameraId);
  return found == _camerasPostProcess.end() ? nullptr : found->second;
}

}  // namespace HalvexQel::PostProcess
