#pragma once

#include <vector>

#include "core/tuning/piece_tuning.h"
#include "engine/render/gradient.h"
#include "engine/scene/component.h"
#include "pieces/live/piece_logic.h"

class HapticManager;
class Joint;
class Piece;
class RigidBody;
class TrailRenderer;
struct Contact;

// Something a piece does whatever its layers are: it follows the piece's state, frames and contacts.
class PieceBehavior : public Component {
 public:
  void Init(Piece& piece);
  void PieceStateChanged() { OnPieceStateChanged(); }
  void UpdateBehavior() { OnUpdate(); }
  void Collision(const Contact& contact) { OnCollision(contact); }
  bool IsActive() const { return IsLive(); }

 protected:
  Piece& GetPiece() const { return *_piece; }

 private:
  virtual void OnInit() {}
  virtual void OnPieceStateChanged() {}
  virtual void OnUpdate() {}
  virtual void OnCollision(const Contact&) {}

  Ref<Piece> _piece;
};

// A piece's behaviours, which it passes its events to.
class PieceBehaviors : public Component {
 public:
  void Build(Node& root, TrailRenderer& trail);
  void Init(Piece& piece);
  // Once a frame; only the states seen here count as changes.
  void UpdateBehaviours();
  void OnCollision(const Contact& contact);

  template <class T>
  Ref<T> GetPieceBehavior() const {
    for (PieceBehavior* behavior : _behaviors) {
      if (T* found = dynamic_cast<T*>(behavior)) return found;
    }
    return nullptr;
  }
  template <class T>
  bool HasPieceBehavior() const {
    return bool(GetPieceBehavior<T>());
  }

 private:
  std::vector<PieceBehavior*> _behaviors;
  const PieceLogic* _pieceLogic = nullptr;
  PieceLogic::States _lastFrameState = PieceLogic::States::IDLE;
};

// Buzzes when the piece lands or hits something hard, but not twice in quick succession for one object.
class PieceHapticCollisionBehavior : public PieceBehavior {
 private:
  struct CollisionInfo {
    ObjectId sceneObject;
    float time = 0;  // Until that object may buzz again.
  };

  void OnInit() override;
  void OnUpdate() override;
  void OnCollision(const Contact& contact) override;
  void AddHaptic(ObjectId other);

  float _hapticTimeBetweenCollisions = 0.5f;
  float _sqrBallVelocityForCollision = 2;
  Ref<HapticManager> _hapticManager;
  std::vector<CollisionInfo> _collisionInfos;
};

// Turns a new piece as its active layer asks, and keeps it within that layer's angles.
class PieceLimitRotationBehavior : public PieceBehavior {
 public:
  // Whether a joint limits the piece now.
  bool Active() const { return _isJointAttached && IsActive(); }
  const RotationPieceData& GetRotationPieceData() const { return _rotationPieceData; }
  void SetLimitRotationPieceData(const RotationPieceData& data);
  void SetInitialRotation();
  void SetRotationLimits();
  void Refresh();
  // Makes the piece turn with that body; nothing unless it is Active.
  void AttachAndLockAngularMotion(RigidBody& body);
  void RemoveJoint();
  void DisableJoint() { RemoveJoint(); }

 private:
  void OnUpdate() override;
  void SetUpJoint();

  Ref<Joint> _joint;  // Made on first need, then switched on and off.
  RotationPieceData _rotationPieceData;
  bool _isJointAttached = false;
};

// Shows the trail from the launcher to the landing, and afterwards while the piece moves fast.
class PieceTrailBehavior : public PieceBehavior {
 public:
  explicit PieceTrailBehavior(TrailRenderer& trail);

  // While forced, the piece's speed has no say.
  void ForceTrailVisibility(bool force, bool visible);

 private:
  void OnInit() override;
  void OnPieceStateChanged() override;
  void OnUpdate() override;
  void RebuildTrail();
  void SetVisible(bool visible);

  TrailRenderer& _trailRenderer;
  float _trailPieceVelocity = 9;
  std::vector<Gradient::ColorKey> _colorKeys;  // The template's, before any tint.
  bool _updateIfIsNeeded = false;
  bool _forceVisibility = false;
};
