#pragma once

#include "pieces/rendering/piece_renderer.h"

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

// The look of a body of water whose node is the middle of its bottom. Waves and bubbles grow with its size.
class WaterRenderer : public Component {
 public:
  void Build(Node& node);
  void Init(float fillAtStart, Vec2 size);
  void OnFrame() override;

  void SetFillAmount(float fillAmount);
  // As a rise or a fall begins, and with its progress from 0 to 1.
  void SetRaiseParams(float endFillAmount);
  void SetWobbleOffset(float proportion);
  void PlayBallEnterWaterVFX(Vec3 position);

 private:
  void FitBubbles(ParticleSystem& bubbles, float fillAmount) const;

  Ref<MeshRenderer> _myMeshRenderer;
  Ref<ParticleSystem> _idleVFX;
  Ref<ParticleSystem> _raiseVFX;
  Vec2 _size{1};
  float _originWobbleWaveAmplitudeX = 0;
  float _waveSpeed = 0;
  // Summed here: a speed that the shader multiplied by the time would make the waves jump as it changed.
  float _wavePhase = 0;
};
