#pragma once

#include "engine/animation/curve.h"
#include "pieces/layers/powerups/badged_powerup.h"

class AnimatorWrapper;

// A firework as data.
class PieceLayerFireworkDef : public LayerDefOf<PieceLayerTypes::Firework, PieceLayerPowerupDef> {};

// What a rocket does when it arrives.
struct FireworkArriveDef {
  enum class ArriveType { DYNAMITE = 0, DYNAMITE_NO_SHOCKWAVE = 1, STAR = 2 };

  ArriveType type = ArriveType::DYNAMITE;
  float radius = 2;
  float shockwaveForce = 10;
  float shockwaveRadius = 5;
  int numFireworks = 1;
};

// A rocket in the air, and the bounds of its flight. The firework system steers it.
class FlyingFirework : public Component {
 public:
  void Build(Node& root);
  void TakeOff();
  // Its porthole shows the colour, or the fruit, of the piece that it came from.
  void SetLook(const PieceRenderData& look);

  float TimeFlying() const { return _timeFlying; }
  float RotationSpeed() const { return _rotationSpeed; }
  const Curve& AnimationCurve() const { return _animationCurve; }
  float MinFlyHeight() const { return _minFlyHeight; }
  float MaxFlyHeight() const { return _maxFlyHeight; }
  float MinSpiralAmplitude() const { return _minSpiralAmplitude; }
  float MaxSpiralAmplitude() const { return _maxSpiralAmplitude; }
  float MinSpiralSpeed() const { return _minSpiralSpeed; }
  float MaxSpiralSpeed() const { return _maxSpiralSpeed; }

 private:
  float _timeFlying = 1.4f;
  float _rotationSpeed = 40;
  Curve _animationCurve{{0, 0.05f}, {0.9f, 1, Ease::InQuad}};
  float _minFlyHeight = 2;
  float _maxFlyHeight = 6;
  float _minSpiralAmplitude = 1.5f;
  float _maxSpiralAmplitude = 2;
  float _minSpiralSpeed = 3;
  float _maxSpiralSpeed = 5;
  Ref<AnimatorWrapper> _animatorWrapper;
  Ref<MeshRenderer> _porthole;
};

// A rocket that waits on the board.
class PieceLayerFireworkRenderer : public PowerupRenderer {
 public:
  void Build(Node& node);
};

// The power-up that flies to a piece that the level wants hit.
class PieceLayerFirework : public TypedPieceLayer<PieceLayerFireworkDef, BadgedPowerup> {
 public:
  void Build(Node& root);
  const FireworkArriveDef& ArriveDef() const { return _arriveDef; }
  // Where the piece is, and as large. The caller destroys its node.
  FlyingFirework& GenerateFlyingFirework() const;

 private:
  FireworkArriveDef _arriveDef;
};
