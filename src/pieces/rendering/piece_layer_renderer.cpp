/*
 * Controls how one layer of a piece looks, through values set on its renderers: ball colours,
 * number, texture and grey scale. `_renderer` is the main one, while `_renderers` lists those that
 * the bulk setters reach, so a renderer missing from that list keeps its look. Entries in it can
 * become empty, so the setters drop or skip those first. The highlight and the rotation hook are
 * created on demand, and Disable ends both.
 */
#include "pieces/rendering/piece_layer_renderer.h"

#include "engine/async/timers.h"
#include "engine/scene/node.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"

// Writes to the renderer's values and not to its material, so balls with one material can differ
// in colour.
void SetBallColors(Renderer& renderer, const BallMaterialProperties& properties) {
  ShaderValues& values = renderer.Values();
  values.SetColor(PieceLayerRenderer::TintColor, properties.TintColor);
  values.SetColor(PieceLayerRenderer::SpecularColor, properties.SpecularColor);
  values.SetColor(PieceLayerRenderer::EmissionColor, properties.EmissionColor);
  values.SetFloat(PieceLayerRenderer::Contrast, properties.Contrast);
}

Material PieceLayerRenderer::PieceSharedMaterial() const {
  return _renderer ? _renderer->GetMaterial() : Material();
}

void PieceLayerRenderer::SetMaterial(const Material& material) {
  if (_renderer) _renderer->SetMaterial(material);
}

void PieceLayerRenderer::OnCreated() {
  // A renderer that was assigned beforehand is kept. The subclass hook runs last and so finds both
  // the renderer and the list ready.
  if (!_renderer) _renderer = GetNode().GetInChildren<Renderer>(Search::All);
  if (_createsMaterialPropertyBlockOnCreated) GenerateRendererMaterialPropertyBlocks();
  DoOnCreated();
}

void PieceLayerRenderer::SetActive(bool active) {
  GetNode().SetActive(active);
  // Otherwise the layer would still be grey when it is next shown.
  if (!active && !_renderers.empty()) DeactivateGreyScale();
}

void PieceLayerRenderer::ResetLocalPlacement() {
  GetNode().SetLocalPosition(Vec3(0)).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
}

void PieceLayerRenderer::GenerateRendererMaterialPropertyBlocks() {
  // Replaces the whole list, so anything from AddRenderers has to be added after this.
  _renderers = GetNode().GetAllInChildren<Renderer>(Search::All);
}

void PieceLayerRenderer::AddRenderers(const std::vector<Ref<Renderer>>& renderers) {
  // Duplicates are not filtered out, and RemoveRenderers takes out one entry for each renderer it
  // is given: one added twice must be removed twice.
  _renderers.insert(_renderers.end(), renderers.begin(), renderers.end());
}

void PieceLayerRenderer::RemoveRenderers(const std::vector<Ref<Renderer>>& renderers) {
  for (const Ref<Renderer>& renderer : renderers) {
    const auto found = std::ranges::find(_renderers, renderer);
    if (found != _renderers.end()) _renderers.erase(found);
  }
}

void PieceLayerRenderer::RemoveNullRenderers() { std::erase(_renderers, nullptr); }

void PieceLayerRenderer::SetMainTexture(const Texture& texture) {
  RemoveNullRenderers();
  for (const Ref<Renderer>& renderer : _renderers) renderer->Values().SetTexture(MainTex, texture);
}

void PieceLayerRenderer::SetPieceProperties(const BallMaterialProperties& properties,
                                            Ref<Renderer> particularRenderer) {
  RemoveNullRenderers();
  for (const Ref<Renderer>& renderer : _renderers) {
    // A particular renderer is coloured only if it is in the list; without one, all are.
    if (!particularRenderer || renderer == particularRenderer) SetBallColors(*renderer, properties);
  }
}

void PieceLayerRenderer::SetNumberIndex(int index) {
  RemoveNullRenderers();
  for (const Ref<Renderer>& renderer : _renderers) ball_materials::ShowNumber(*renderer, index);
}

void PieceLayerRenderer::SetFloatOnAll(ShaderId id, float value) {
  for (const Ref<Renderer>& renderer : _renderers) {
    // Tested here as well because UpdateGreyScale comes straight to this loop without clearing
    // empty entries.
    if (renderer) renderer->Values().SetFloat(id, value);
  }
}

void PieceLayerRenderer::ActivateGreyScale(float posY) {
  RemoveNullRenderers();
  // The shader ids exist in two spellings, and both are written here, in the update and in the
  // deactivation. Keep the three in step, or one set would hold stale values.
  SetFloatOnAll(GrayScaleEnabled, 1);
  SetFloatOnAll(GreyScaleEnabled, 1);
  // The qualified call stays with this class's version and never goes to an override.
  PieceLayerRenderer::UpdateGreyScale(posY);
}

void PieceLayerRenderer::UpdateGreyScale(float posY) {
  SetFloatOnAll(GrayScaleWorldPosY, posY);
  SetFloatOnAll(GreyScaleWorldPosY, posY);
}

void PieceLayerRenderer::DeactivateGreyScale() {
  RemoveNullRenderers();
  SetFloatOnAll(GrayScaleEnabled, 0);
  SetFloatOnAll(GreyScaleEnabled, 0);
}

void PieceLayerRenderer::ActivateHighlight(const Material& material) {
  // Made at the first highlight and then kept, so the material of that first call stays in use.
  if (!_pieceHighlightComponent) _pieceHighlightComponent.emplace(GetNode(), material, MeshFilter());
  _pieceHighlightComponent->StartEffect();
}

void PieceLayerRenderer::DeactivateHighlight() {
  if (_pieceHighlightComponent) _pieceHighlightComponent->EndEffect();
}

// Only chained pieces need this, so the others are spared a frame hook.
void PieceLayerRenderer::CompensateRotationForTransform(Node& target) {
  _rotationCompensationTarget = target;
  // The target's rotation at this moment is the one the layer will go on showing.
  _targetRotation = target.LocalRotation();
  _rotationCompensation = timers::EveryFrame([this] { CompensateRotation(); });
}

void PieceLayerRenderer::CompensateRotation() {
  if (!_rotationCompensationTarget) return;
  // Undoes the target's turn since then, for a layer directly below it. If the target started at
  // 10 degrees and is now at 40 about the same axis, the layer gets -30, and together they show 10
  // again.
  GetNode().SetLocalRotation(glm::inverse(_rotationCompensationTarget->LocalRotation()) * _targetRotation);
}

void PieceLayerRenderer::Disable() {
  // The hook captures `this`, so it must be disposed of before the layer goes away.
  _rotationCompensation.Dispose();
  _rotationCompensationTarget = nullptr;
  DeactivateHighlight();
}

// These three setters use each entry without a test, so the list must hold live renderers only.
void Utils2048::MaterialChanger::SetMaterial(const Material& material) {
  for (const Ref<Renderer>& renderer : _renderers) renderer->SetMaterial(material);
}

void Utils2048::MaterialChanger::SetColor(ShaderId propertyId, Color color) {
  for (const Ref<Renderer>& renderer : _renderers) renderer->Values().SetColor(propertyId, color);
}

void Utils2048::MaterialChanger::SetFloat(ShaderId propertyId, float value) {
  for (const Ref<Renderer>& renderer : _renderers) renderer->Values().SetFloat(propertyId, value);
}
