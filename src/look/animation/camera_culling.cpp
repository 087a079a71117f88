/*
 * Shows or hides a node's animators and renderers as a watched sphere enters or leaves view. The
 * culling group reports changes to SetVisible and then to the listeners, while OnFrame keeps the
 * sphere on the moving node.
 */
#include "look/animation/camera_culling.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

void CameraCulling::SetAutoCulling(bool on) {
  autoCulling = on;
  _culling.reset();
  if (on) {
    _culling = std::make_unique<CullingGroup>(nullptr, GetNode().Position(), size, [this](bool visible) {
      SetVisible(visible);
      OnVisibilityChanged.Fire(visible);
    });
  }
  SetVisible(!on);
}

void CameraCulling::SetVisible(bool visible) {
  _isVisible = visible;
  for (const Ref<Animator>& animator : _animators) {
    if (animator) animator->SetEnabled(visible);
  }
  for (const Ref<Renderer>& renderer : _renderers) {
    if (renderer) renderer->SetEnabled(visible);
  }
}

void CameraCulling::FitSize() {
  const auto renderers = GetNode().GetAllInChildren<Renderer>();
  if (renderers.empty()) return;
  Bounds bounds = renderers.front()->WorldBounds();
  for (const Ref<Renderer>& renderer : renderers) bounds.Encapsulate(renderer->WorldBounds());
  // Extents of (1, 1, 1) have the length 1.73, which gives a size of 2.
  size = std::ceil(glm::length(bounds.extents));
}

void CameraCulling::OnCreated() {
  // Gathered once, so children added later are not switched.
  _animators = GetNode().GetAllInChildren<Animator>();
  _renderers = GetNode().GetAllInChildren<Renderer>();
}

void CameraCulling::OnStarted() {
  if (autoCulling) SetAutoCulling(true);
}

void CameraCulling::OnFrame() {
  if (_culling) _culling->SetSphere(GetNode().Position(), size);
}
