#pragma once

#include <vector>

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
  SpriteRenderer& AddCopy();

  Ref<Camera> _camera;
  Ref<SpriteRenderer> _spriteRenderer;
  // Mirrored copies that carry the picture on to the sides of a window wider than it.
  std::vector<Ref<SpriteRenderer>> _copies;
};
