#pragma once

#include "engine/animation/curve.h"
#include "pieces/rendering/piece_renderer.h"

class Archive;
class MeshRenderer;
class ParticleSystem;

// The bubbles that rise from a piece in the water.
class WaterVFXForPieceController : public PieceAttachedVisual {
 public:
  static WaterVFXForPieceController& AddTo(Node& piece);
  void Disappear() override;

 private:
  Ref<ParticleSystem> _myParticleSystem;
};

// The look of a body of water of one width. A water between two such looks takes a blend of them.
struct WaterVisualsData {
  float _foamLineThickness = 0.06f;
  float _wavesHeight = 0.03f;
  float _wavesAmount = 5;
  float _idleBubblesLifeTime = 0.8f;
  float _idleBubblesEmissionRate = 1;
  float _idleBubblesWidth = 0.9f;
  float _idleBubblesNoise = 0.2f;
  float _idleSparksEmissionRate = 1;
  Vec2 _growBubblesSpeed{0.6f, 1.2f};  // The least and the most.
  Vec2 _growBubblesSize{0.08f, 0.2f};
  float _growBubblesAmount = 10;
  float _growBubblesWidth = 0.9f;
  float _growBubblesNoise = 0.2f;

  float FoamLineWidth() const { return _foamLineThickness; }
  float WobbleWaveAmplitudeX() const { return _wavesHeight; }
  float WobbleWaveFrequency() const { return _wavesAmount; }
  float VFXIdleStartLifeTime() const { return _idleBubblesLifeTime; }
  float VFXIdleEmissionRateOverTime() const { return _idleBubblesEmissionRate; }
  float VFXIdleShapeScaleX() const { return _idleBubblesWidth; }
  float VFXIdleNoiseStrength() const { return _idleBubblesNoise; }
  float VFXIdleSparksEmissionRateOverTime() const { return _idleSparksEmissionRate; }
  Vec2 VFXGrowStartSpeed() const { return _growBubblesSpeed; }
  Vec2 VFXGrowStartSize() const { return _growBubblesSize; }
  float VFXGrowMaxParticles() const { return _growBubblesAmount; }
  float VFXGrowShapeScaleX() const { return _growBubblesWidth; }
  float VFXGrowNoiseStrength() const { return _growBubblesNoise; }
  void Fields(Archive& archive);
};

// What a designer tunes of every water's look: assets/tuning/WaterRenderer.json.
struct WaterRendererData {
  WaterVisualsData _visualDataForWidthOne;
  WaterVisualsData _visualDataForWidthNine;
  Vec2 _godRayAmplitudeThresholds{2, 6};  // From x on, one ray; from y on, two.
  Curve _raiseWobbleWaveAmplitudeXOffsetAnimationCurve;
  Curve _raiseWobbleWaveSpeedOffsetAnimationCurve;
  float _originWobbleWaveSpeed = -1.5f;

  static const WaterRendererData& Get();
  void Fields(Archive& archive);
};

// The look of a body of water whose node is the middle of its bottom. Its waves, rays and bubbles are a blend
// of the looks for a water one and nine units wide.
class WaterRenderer : public Component {
 public:
  static constexpr float MaxAmplitude = 9;

  void Build(Node& node);
  // The amplitude is the water's width.
  void Init(float fillAtStart, float amplitude, float totalHeight);
  void OnFrame() override;

  void SetFillAmount(float fillAmount, float totalHeight);
  // As a rise or a fall begins, and with its progress from 0 to 1.
  void SetRaiseParams(float endFillAmount, float totalHeight);
  void SetWobbleOffset(float proportion);
  void PlayBallEnterWaterVFX(Vec3 position);
  // Puts the effect of a piece in the water on that piece.
  WaterVFXForPieceController& PieceInWaterVFX(Node& piece) const {
    return WaterVFXForPieceController::AddTo(piece);
  }

 private:
  const WaterVisualsData& One() const { return _data->_visualDataForWidthOne; }
  const WaterVisualsData& Nine() const { return _data->_visualDataForWidthNine; }
  void SetGodRays(float amplitude);
  void SetFoamParams(float amplitude, float totalHeight);
  void SetVFXShapeScaleX(float amplitude);
  static float GetNormalizedFillAmountForVFX(float fillAmount, float totalHeight);
  void SetIdleVFXParams(float fillFactor);
  void SetupPSModulesAndSetNoiseStrengthParam(ParticleSystem& particles, float noise);
  void SetVFXStartLifeTimeAndRateOverTimeParams(ParticleSystem& particles, float lifetime, float rate);
  void SetRaiseVFXParams(float fillFactor);
  // The bubbles start low enough to fade before the surface.
  void FitToFill(ParticleSystem& particles, float fillAmount, float totalHeight) const;

  const WaterRendererData* _data = nullptr;
  Ref<MeshRenderer> _myMeshRenderer;
  Ref<Node> _gradientPivot;
  Ref<Node> _oneGodRay;
  Ref<Node> _twoGodRay;
  Ref<ParticleSystem> _idleVFX;
  Ref<ParticleSystem> _idleSparksVFX;
  Ref<ParticleSystem> _raiseVFX;
  float _width = 1;
  float _originWobbleWaveAmplitudeX = 0;
  float _wobbleWaveSpeed = 0;
  // Summed here: a speed that the shader multiplied by the time would make the waves jump as it changed.
  float _wavePhase = 0;
};
