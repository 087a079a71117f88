#pragma once

// Layers change their piece by stacking properties on it. The newest of a kind is in force, and when a
// layer goes, what it changed is taken back.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/tuning/piece_tuning.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

class Collider;
class Node;
class PieceLayerRenderer;
class PieceLimitRotationBehavior;
class PiecePhysics;
class PieceRenderer;

// Marks what may own properties.
class PiecePropertyOwner {};

// One change to a piece that can be undone. It never outlives the piece's parts.
class PieceProperty {
 public:
  virtual ~PieceProperty() = default;

  const PiecePropertyOwner* Owner() const { return _owner; }
  void SetOwner(const PiecePropertyOwner& owner) { _owner = &owner; }
  void ApplyProperty() { OnApplyProperty(); }
  void UnapplyProperty() { OnUnapplyProperty(); }

 private:
  // Applying happens again, without an undo between, whenever another owner leaves the stack.
  virtual void OnApplyProperty() = 0;
  virtual void OnUnapplyProperty() = 0;

  const PiecePropertyOwner* _owner = nullptr;
};

// The properties of one kind, oldest first.
class PiecePropertyStack {
 public:
  void StackProperty(std::unique_ptr<PieceProperty> property);
  // Undoes the owner's, newest first, and if there were any applies the others again.
  void UnstackAllProperties(const PiecePropertyOwner& owner);
  bool IsEmpty() const { return _propertyStack.empty(); }

 private:
  std::vector<std::unique_ptr<PieceProperty>> _propertyStack;
};

// A piece's stacks, one for each class of property.
class PieceProperties {
 public:
  void StackProperty(const PiecePropertyOwner& owner, std::unique_ptr<PieceProperty> property);
  void UnstackAllProperties(const PiecePropertyOwner& owner);
  // Whether one of that class is in force.
  bool HasStackedProperty(std::type_index kind) const;

 private:
  std::vector<std::pair<std::type_index, PiecePropertyStack>> _properties;
};

// Makes a layer's collider the piece's.
class PiecePropertyCollider : public PieceProperty {
 public:
  PiecePropertyCollider(Collider& collider, PiecePhysics& physics);

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  Ref<Collider> _collider;
  Ref<Node> _parent;
  PiecePhysics& _physics;
};

// Fixes the piece in place.
class PiecePropertyKinematic : public PieceProperty {
 public:
  explicit PiecePropertyKinematic(PiecePhysics& physics) : _physics(physics) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  PiecePhysics& _physics;
};

// Makes a layer's renderer the piece's look.
class PiecePropertyRenderer : public PieceProperty {
 public:
  PiecePropertyRenderer(PieceLayerRenderer& layerRenderer, PieceRenderer& pieceRenderer);

  // Warns if the renderer's node is moved, scaled or turned, which stacking does not keep.
  static void CheckRenderTransform(const PieceLayerRenderer& layerRenderer);

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  Ref<PieceLayerRenderer> _layerRenderer;
  Ref<Node> _parent;
  PieceRenderer& _pieceRenderer;
};

// Sets the piece's local scale.
class PiecePropertyScale : public PieceProperty {
 public:
  PiecePropertyScale(Vec3 scale, Node& pieceNode);
  PiecePropertyScale(float scale, Node& pieceNode) : PiecePropertyScale(Vec3(scale), pieceNode) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  Ref<Node> _pieceNode;
  Vec3 _scale;
  Vec3 _previousScale;
};

// Turns the piece to an angle about z, in degrees.
class PiecePropertyRotation : public PieceProperty {
 public:
  PiecePropertyRotation(float angle, Node& pieceNode);

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  Ref<Node> _pieceNode;
  float _angle;
  float _previousAngle;
};

// Gives the piece a layer's initial rotation and its limits.
class PiecePropertyRotationLimits : public PieceProperty {
 public:
  PiecePropertyRotationLimits(const RotationPieceData& data, PieceLimitRotationBehavior& behavior)
      : _data(data), _behavior(behavior) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  RotationPieceData _data;
  PieceLimitRotationBehavior& _behavior;
};

// Sets the piece's mass.
class PiecePropertyPhysicMass : public PieceProperty {
 public:
  PiecePropertyPhysicMass(PiecePhysics& physics, float mass) : _physics(physics), _mass(mass) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  PiecePhysics& _physics;
  float _mass;
  float _previousMass = 1;
};

// Sets the piece's angular drag.
class PiecePropertyPhysicAngularDrag : public PieceProperty {
 public:
  PiecePropertyPhysicAngularDrag(PiecePhysics& physics, float angularDrag)
      : _physics(physics), _angularDrag(angularDrag) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  PiecePhysics& _physics;
  float _angularDrag;
  float _previousAngularDrag = 0;
};

// Sets the colour of the piece's trail and bursts.
class PiecePropertyParticlesColor : public PieceProperty {
 public:
  PiecePropertyParticlesColor(Color color, PieceRenderer& renderer) : _renderer(renderer), _color(color) {}

 private:
  void OnApplyProperty() override;
  void OnUnapplyProperty() override;

  PieceRenderer& _renderer;
  Color _color;
  Color _previousColor;
};
