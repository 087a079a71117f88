#pragma once

#include "pieces/layers/piece_layer.h"

// What a merge tells a power-up before it happens.
class IPieceLayerPowerup {
 public:
  virtual ~IPieceLayerPowerup() = default;
  virtual void SetMergedWithPowerUp(bool merged) = 0;
  virtual void SetRotationAxis(Vec3 axis) = 0;
};

// A numbered layer that fires an effect in place of merging. Once activated it spins, then reports ready
// to act, and its kind's gameplay system does the rest.
class PieceLayerPowerupBase : public PieceLayer, public IPieceLayerPowerup {
 public:
  // Able to merge, without instant creation; a kind's Build may give it another merge value.
  PieceLayerPowerupBase();

  bool MergedWithPowerUp() const { return _mergedWithPowerUp; }
  void SetMergedWithPowerUp(bool merged) override { _mergedWithPowerUp = merged; }
  void SetRotationAxis(Vec3 axis) override { _rotationAxis = axis; }
  // Whether the effect should leave a ball of the next value behind.
  bool HasToCreateBall() const { return _hasToCreateBall; }

  using PieceLayer::Activate;
  // Nothing unless the piece can act.
  void Activate(std::string_view reason);

 protected:
  void RegisterTriggers() override;
  void OnEnableLayer() override { ForgetActivation(); }
  void OnDisableLayer() override { ForgetActivation(); }
  virtual void OnAffectedByStar() = 0;
  virtual void OnUnAffectedByStar() = 0;
  virtual void StartActivateAnimation(std::string_view reason);
  void HandleAnimationEndCommon();

 private:
  void ForgetActivation();

  bool _hasToCreateBall = false;
  bool _mergedWithPowerUp = false;
  Vec3 _rotationAxis = axis::Left;
};

template <class LayerDef>
using PieceLayerPowerup = TypedPieceLayer<LayerDef, PieceLayerPowerupBase>;
