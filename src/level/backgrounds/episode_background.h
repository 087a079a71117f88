#pragma once

#include "engine/scene/component.h"

class Camera;
class SpriteRenderer;

// On a child of the gameplay camera: the episode's picture, filling the view behind everything else.
class EpisodeBackground : public Component {
 public:
  explicit EpisodeBackground(Camera& camera);

  void OnCreated() override;
  void OnLateFrame() override { CoverView(); }

 private:
  void ShowCurrent();
  void CoverView();

  Ref<Camera> _camera;
  Ref<SpriteRenderer> _spriteRenderer;
};
