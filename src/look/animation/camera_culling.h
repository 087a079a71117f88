#pragma once

#include <memory>
#include <vector>

#include "engine/async/event.h"
#include "engine/render/culling_group.h"
#include "engine/scene/component.h"

class Animator;
class Renderer;

// Switches the animators and renderers on and below its node off while the main camera cannot see it.
class CameraCulling : public Component {
 public:
  // On, the node is hidden until the camera is found to see it; off, it is shown at once.
  void SetAutoCulling(bool on);
  void SetVisible(bool visible);
  bool IsVisible() const { return _isVisible; }
  // Sets `size` to hold all the renderers.
  void FitSize();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override { _culling.reset(); }

  float size = 1;  // The radius of the sphere that is watched.
  bool autoCulling = true;
  Event<bool> OnVisibilityChanged;

 private:
  std::unique_ptr<CullingGroup> _culling;
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<Renderer>> _renderers;
  bool _isVisible = false;
};
