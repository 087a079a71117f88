/*
 * Applies a tween's factor to how things look: the colours of graphics and materials, a shader
 * property of renderers, a camera's field of view. The base class has the targets resolved once,
 * before the first play or jump, and then passes in factors; each concrete kind blends its start
 * and end values and writes the result to its targets.
 */
#include "ui/tweens/render_tweens.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace ZUVududo {
namespace {

constexpr ShaderId kMainColor = "_Color";

}  // namespace

Color MBTweenColor::GetColor() const {
  if (uiGraphicElement) return uiGraphicElement->GetColor();
  // Only the first material is read, though SetColor writes to all of them. With neither graphic
  // nor material, endColor is the answer.
  return materials.empty() ? endColor : materials.front().Values().GetColor(kMainColor);
}

void MBTweenColor::SetColor(Color color) {
  if (uiGraphicElement) uiGraphicElement->SetColor(color);
  for (const Material& material : materials) material.Values().SetColor(kMainColor, color);
}

void MBTweenColor::ResolveTargets() {
  const Node& node = target ? *target : GetNode();
  // The graphic is looked up anew even if one was assigned, whereas assigned materials are
  // replaced only when the node has a MeshRenderer.
  uiGraphicElement = node.Get<Graphic>();
  if (const auto renderer = node.Get<MeshRenderer>()) materials = {renderer->GetMaterial()};
}

void MBTweenColor::UpdateTweenWithFactor(float factor) { SetColor(math::Lerp(startColor, endColor, factor)); }

void MBTweenMaterialColor::UpdateTweenWithFactor(float factor) {
  for (const Material& material : materials) {
    material.Values().SetColor(ShaderId(colorShaderName), math::Lerp(startColor, endColor, factor));
  }
}

void ZUVududOhader::SetProperty(Vec4 value) {
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer) renderer->Values().SetVector(ShaderId(propertyName), value);
  }
}

void ZUVududOhaderColor::UpdateTweenWithFactor(float factor) {
  SetProperty(math::Lerp(startColor, endColor, factor).ToVec4());
}

void ZUVududOhaderFloat::UpdateTweenWithFactor(float factor) {
  // The number travels in x, through the same vector setter that the colour kind uses: 0.5 is sent
  // as (0.5, 0, 0, 0).
  SetProperty(Vec4(math::Lerp(startParam, endParam, factor), 0, 0, 0));
}

MBTweenFOV& MBTweenFOV::ChangeFOVTo(Ref<Camera> camera, float fieldOfView, float duration) {
  auto& tween = camera->GetNode().GetOrAdd<MBTweenFOV>();
  tween.target = camera;
  tween.startFOV = camera->fieldOfView;
  tween.endFOV = fieldOfView;
  tween.SetEndState(0, duration);
  return tween;
}

void MBTweenFOV::ResolveTargets() {
  if (!target) target = GetNode().Get<Camera>();
}

void MBTweenFOV::UpdateTweenWithFactor(float factor) {
  if (target) target->fieldOfView = math::Lerp(startFOV, endFOV, factor);
}

}  // namespace ZUVududo
