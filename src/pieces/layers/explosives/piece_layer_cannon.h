#pragma once

#include <optional>
#include <vector>

#include "board/objects/obstacles/turn_based_rotator.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/rendering/piece_layer_renderer.h"

class Animator;
class Collider;
class PiecesManager;

// A fixed cannon as data. Angles are degrees to the left of straight up.
class PieceLayerCannonDef : public LayerDefOf<PieceLayerTypes::Cannon, PieceLayerBlockerDef> {
 public:
  float Rotation() const { return _rotation; }
  const std::optional<TurnBasedRotationParams>& RotationParams() const { return _turnBasedRotationParams; }
  void Fields(Archive& archive) override;

 private:
  float _rotation = 0;
  std::optional<TurnBasedRotationParams> _turnBasedRotationParams;
};

// A loose cannon as data.
class PieceLayerPhysicsCannonDef : public LayerDefOf<PieceLayerTypes::PhysicsCannon, PieceLayerBlockerDef> {
 public:
  float InitialRotation() const { return _initialRotation; }
  void Fields(Archive& archive) override;

 private:
  float _initialRotation = 0;
};

// A barrel on a mount, with a spare cannonball for each of up to two shots after the next.
class PieceLayerCannonRenderer : public PieceLayerRenderer {
 public:
  void BuildOn(Node& node, Mesh mount);
  Node& Barrel() const { return *_barrel; }

  void Init(int health, Action onDeathAnimationDone, Action onShootAnimationEvent,
            Action onShootAnimationDone);
  // With the health before the shot.
  void Shoot(int health);
  void OnDeathAnimationFinished() override;

 private:
  void ShowHealth(int health);
  void OnShootAnimationEvent() { CallIfSet(_onShootAnimationEvent); }
  void OnShootAnimationFinished();

  Ref<Node> _barrel;
  std::vector<Ref<MeshRenderer>> _healthPieces;
  Ref<Animator> _animator;
  Action _onDeathAnimationDone;
  Action _onShootAnimationEvent;
  Action _onShootAnimationDone;
  bool _isGonnaDie = false;
};

// What the cannon system asks of a layer that fires when it is hit.
class ICannon {
 public:
  virtual ~ICannon() = default;
  virtual void Shoot(PiecesManager& piecesManager) = 0;
  virtual bool IsReadyToAct() const = 0;
};

// A blocker that answers each hit with a shot along its barrel, and goes with its last.
class PieceLayerCannonBase : public PieceLayerBlockerBase, public ICannon {
 public:
  // Refused while a shot is under way.
  bool TakeDamage(int damage) override;
  void Shoot(PiecesManager& piecesManager) override;
  bool IsReadyToAct() const override { return PieceLayerBlockerBase::IsReadyToAct(); }

 protected:
  void BuildOn(Node& root, Mesh mount);
  void OnEnableLayer() override;
  PieceLayerCannonRenderer& GetPieceLayerCannonRenderer() const;
  void Aim(float degrees);

 private:
  PieceLayerBlockerDef& CannonDef() const { return static_cast<PieceLayerBlockerDef&>(RequireDef()); }
  void OnShoot();
  void OnShootFinished();

  Ref<Collider> _boxCollider;
  bool _readyToShoot = false;
  float _projectileSpeed = 0;
  Ref<PiecesManager> _piecesManager;
};

// The cannon that stays where it is put, and whose barrel may turn as the player takes turns.
class PieceLayerCannon : public TypedPieceLayer<PieceLayerCannonDef, PieceLayerCannonBase> {
 public:
  void Build(Node& root);

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;
  void OnDisableLayer() override;

  Ref<TurnBasedRotator> _turnBasedRotator;
};

// The cannon that falls and slides with the balls, but keeps its aim.
class PieceLayerPhysicsCannon : public TypedPieceLayer<PieceLayerPhysicsCannonDef, PieceLayerCannonBase> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;
};
