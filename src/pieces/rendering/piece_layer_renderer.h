#pragma once

#include <optional>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "pieces/rendering/piece_highlight_component.h"

struct BallMaterialProperties;

// The look of one layer. It writes colours, numbers and the losing grey into the values of every renderer
// below it, so that pieces go on sharing their materials. Its own node's placement is reset whenever it is
// lent to a piece or taken back: place and animate children.
class PieceLayerRenderer : public Component {
 public:
  static constexpr ShaderId GrayScaleEnabled = "_GrayScaleEnabled";
  static constexpr ShaderId GrayScaleWorldPosY = "_GrayScaleWorldPosY";
  static constexpr ShaderId GreyScaleEnabled = "_GreyScaleEnabled";
  static constexpr ShaderId GreyScaleWorldPosY = "_GreyScaleWorldPosY";
  static constexpr ShaderId MainTex = "_MainTex";
  static constexpr ShaderId TintColor = "_TintColor";
  static constexpr ShaderId SpecularColor = "_SpecularColor";
  static constexpr ShaderId EmissionColor = "_EmissionColor";
  static constexpr ShaderId Contrast = "_Contrast";
  static constexpr ShaderId Number = "_Number";
  static constexpr int NO_NUMBER_INDEX = 0;

  // Unless the template names one, the main renderer is the first below this node.
  void SetMainRenderer(Renderer& renderer) { _renderer = &renderer; }
  Ref<Renderer> GetRenderer() const { return _renderer; }
  // The main renderer if it draws a mesh; the highlight copies it.
  Ref<MeshRenderer> MeshFilter() const { return _renderer.As<MeshRenderer>(); }
  Material PieceSharedMaterial() const;
  void SetMaterial(const Material& material);

  void OnCreated() override;
  // Hiding also takes the grey off.
  void SetActive(bool active);
  void ResetLocalPlacement();

  // The renderers that the setters below write to. Those below this node are collected on creation.
  const std::vector<Ref<Renderer>>& Renderers() const { return _renderers; }
  void GenerateRendererMaterialPropertyBlocks();
  void AddRenderers(const std::vector<Ref<Renderer>>& renderers);
  void RemoveRenderers(const std::vector<Ref<Renderer>>& renderers);
  void RemoveNullRenderers();

  void SetMainTexture(const Texture& texture);
  // On all of them, or on that one if it is among them.
  void SetPieceProperties(const BallMaterialProperties& properties,
                          Ref<Renderer> particularRenderer = nullptr);
  // By global tier.
  void SetNumberIndex(int index);
  void ClearNumber() { SetNumberIndex(NO_NUMBER_INDEX); }

  // What is above that height in the world turns grey.
  virtual void ActivateGreyScale(float posY);
  virtual void UpdateGreyScale(float posY);
  virtual void DeactivateGreyScale();
  virtual void OnDeathAnimationFinished() {}

  void ActivateHighlight(const Material& material);
  void DeactivateHighlight();

  // Keeps the look turned as it is now, however the target turns, until Disable.
  void CompensateRotationForTransform(Node& target);
  // When its layer is disabled.
  void Disable();

 protected:
  virtual void DoOnCreated() {}

  Ref<Renderer> _renderer;
  bool _createsMaterialPropertyBlockOnCreated = true;

 private:
  void SetFloatOnAll(ShaderId id, float value);
  void CompensateRotation();

  std::optional<PieceHighlightComponent> _pieceHighlightComponent;
  std::vector<Ref<Renderer>> _renderers;
  Ref<Node> _rotationCompensationTarget;
  Quat _targetRotation{1, 0, 0, 0};
  Subscription _rotationCompensation;
};

// Writes a ball's colours into one renderer's values.
void SetBallColors(Renderer& renderer, const BallMaterialProperties& properties);

namespace Utils2048 {

// Sets a material or one shader value on a group of renderers.
class MaterialChanger : public Component {
 public:
  explicit MaterialChanger(std::vector<Ref<Renderer>> renderers) : _renderers(std::move(renderers)) {}

  const std::vector<Ref<Renderer>>& Renders() const { return _renderers; }
  void SetMaterial(const Material& material);
  void SetColor(ShaderId propertyId, Color color);
  void SetFloat(ShaderId propertyId, float value);

 private:
  std::vector<Ref<Renderer>> _renderers;
};

}  // namespace Utils2048
