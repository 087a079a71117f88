#pragma once

#include <vector>

#include "engine/render/gradient.h"
#include "level/effects/particles_manager.h"
#include "pieces/rendering/piece_layer_renderer.h"

class AnimatorWrapper;
class ColoredText;
class Piece;
class PieceRenderAnimatorHandler;
class RotationHelper;
class TrailRenderer;

// The base of what a sticky wall or water hangs on a piece.
class PieceAttachedVisual : public Component {
 public:
  // Fades and then removes its node.
  virtual void Disappear() = 0;
  virtual void DisappearInstant();
  // Those that turn grey with the piece.
  virtual std::vector<Ref<Renderer>> Renderers() const { return {}; }
};

// The visual side of a piece. It draws nothing itself: the look is the current layer renderer's, which
// hangs below it. What is asked of that renderer does nothing while there is none.
class PieceRenderer : public Component {
 public:
  static constexpr char ANIM_EVENT_SPAWN[] = "spawn";
  static constexpr char ANIM_EVENT_IDLE[] = "idle";
  static constexpr char ANIM_EVENT_DEATH_HINT[] = "deathHint";
  static constexpr char ANIM_EVENT_DISAPPEAR[] = "disappear";
  static constexpr char ANIM_EVENT_STICKED[] = "sticked";

  void Build(Node& node, Piece& piece);
  void Init();
  void DeInit();
  void InitForUi();
  void ResetFromUi();

  PieceRenderAnimatorHandler& AnimatorHandler() const { return *_animationHandler; }
  ColoredText& DebugText() const { return *_debugText; }
  RotationHelper& GetRotationHelper() const { return *_rotationHelper; }
  TrailRenderer& GetTrailRenderer() const { return *_trail; }
  Ref<PieceLayerRenderer> GetPieceLayerRenderer() const { return _pieceLayerRenderer; }
  void SetMeshRenderer(Ref<PieceLayerRenderer> layerRenderer) { _pieceLayerRenderer = layerRenderer; }
  // Keeps the child's pose in the world.
  void AddChild(Node& child);

  void InShooter();
  void GoToIdle();
  // Once, until GoToIdle.
  void GoToDeathHint();
  void GoToDissapear();
  void SetSticked();

  const Gradient& GetAimingLineColor() const { return _aimingLineGradientColor; }
  void SetAimingLineColor(Gradient gradient) { _aimingLineGradientColor = std::move(gradient); }
  Color GetParticlesColor() const { return _particlesColor; }
  void SetParticlesColor(Color color) { _particlesColor = color; }
  // In the piece's colour.
  void PlayParticle(ParticlesManager::EParticleType type);
  void PlayMergeParticle(EMergeType type, bool onPieceLayer);

  Material PieceMaterial() const;
  void SetMaterial(const Material& material);
  // Turns the look alone, in the world.
  void RotateTo(Quat rotation);
  // Writes to the current layer renderer, unless none is given or pieces are drawn as fruit.
  void SetPieceNumber(Ref<PieceLayerRenderer> layerRenderer, int index);
  void RemovePieceNumber();
  void ActivateGreyScale(float posY);
  void UpdateGreyScale(float posY);
  void DeactivateGreyScale();
  void ActivateHighlight(const Material& material);
  void DeactivateHighlight();

  // A second visual of either kind is ignored while the first exists.
  void SetStickyBoardWallContactVisualLayer(Ref<PieceAttachedVisual> visual);
  void RemoveStickyBoardWallContactVisualLayer();
  void SetInWater(Ref<PieceAttachedVisual> effect);
  void SetOutOfWater();

 private:
  void BuildAnimator(Node& node);

  PieceRenderAnimatorHandler* _animationHandler = nullptr;
  ColoredText* _debugText = nullptr;
  AnimatorWrapper* _animatorWrapper = nullptr;
  RotationHelper* _rotationHelper = nullptr;
  TrailRenderer* _trail = nullptr;
  Gradient _aimingLineGradientColor;
  Color _particlesColor;
  Ref<PieceLayerRenderer> _pieceLayerRenderer;
  Ref<PieceAttachedVisual> _stickyBoardWallContactVisualLayerController;
  Ref<PieceAttachedVisual> _waterVFXForPieceController;
  bool _isDeathHint = false;
};
