#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "ui/tweens/mb_tween_base.h"

class Camera;
class Graphic;
class Renderer;

namespace ZUVududo {

// The colour of the graphic and of the mesh's material on `target`, by default its own node. The material
// is the shared one, so all that use it change.
class MBTweenColor : public MBTweenBase {
 public:
  Color GetColor() const;
  void SetColor(Color color);

  Color startColor;
  Color endColor;
  Ref<Node> target;
  std::vector<Material> materials;
  Ref<Graphic> uiGraphicElement;

 protected:
  void ResolveTargets() override;
  void UpdateTweenWithFactor(float factor) override;
};

// A named colour of materials.
class MBTweenMaterialColor : public MBTweenBase {
 public:
  std::vector<Material> materials;
  std::string colorShaderName;
  Color startColor;
  Color endColor;

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// A shader property of some renderers; their materials stay as they are.
class ZUVududOhader : public MBTweenBase {
 public:
  std::vector<Ref<Renderer>> renderers;
  std::string propertyName;

 protected:
  void SetProperty(Vec4 value);
};

// That property as a colour.
class ZUVududOhaderColor : public ZUVududOhader {
 public:
  Color startColor;
  Color endColor;

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// That property as a number.
class ZUVududOhaderFloat : public ZUVududOhader {
 public:
  float startParam = 0;
  float endParam = 0;

 protected:
  void UpdateTweenWithFactor(float factor) override;
};

// A camera's vertical field of view.
class MBTweenFOV : public MBTweenBase {
 public:
  static MBTweenFOV& ChangeFOVTo(Ref<Camera> camera, float fieldOfView, float duration);

  float startFOV = 0;
  float endFOV = 0;
  Ref<Camera> target;

 protected:
  void ResolveTargets() override;
  void UpdateTweenWithFactor(float factor) override;
};

}  // namespace ZUVududo
