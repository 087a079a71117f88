/*
 * Applies and undoes the changes that layers stack on a piece. PieceProperties picks the stack for
 * a property's class, the stack applies the newcomer at once, and the property passes its change
 * on to the physics, the renderer, the node or the rotation behaviour. Some properties remember
 * what they replaced, either at construction or at each apply, so undoing has to run backwards.
 * Owners are matched by address: unstacking needs the same owner object that stacking was given.
 */
#include "pieces/live/piece_properties.h"

#include <algorithm>

#include "engine/base/logging.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/live/piece_physics.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// Only logs and leaves the node as it is. The comparisons are exact, so a tiny rounding remainder
// warns too, and one node can give three warnings.
void WarnUnlessAtOrigin(std::string_view what, const Node& node) {
  const auto warn = [&](std::string_view problem) {
    logging::Warning("{}{}{}", what, node.Parent() ? node.Parent()->Name() : "", problem);
  };
  if (node.LocalPosition() != Vec3(0)) {
    warn(" will be reposition to (0,0,0), if you see something wrong, fix with parenting");
  }
  if (node.LocalScale() != Vec3(1)) {
    warn(" will be scaled to (1,1,1), if you see something wrong, fix with parenting");
  }
  if (node.LocalRotation() != Quat(1, 0, 0, 0)) {
    warn(" will be rotated to (0,0,0), if you see something wrong, fix with parenting");
  }
}

}  // namespace

void PiecePropertyStack::StackProperty(std::unique_ptr<PieceProperty> property) {
  property->ApplyProperty();
  _propertyStack.push_back(std::move(property));
}

void PiecePropertyStack::UnstackAllProperties(const PiecePropertyOwner& owner) {
  const auto isOwned = [&](const auto& property) { return property->Owner() == &owner; };
  // Newest first, because each undo may put back what the one before it had set. With a mass of 1,
  // an owner stacks 2 and then 5: undoing 5 gives 2, undoing 2 gives 1. The other way round would
  // end at 2.
  for (auto property = _propertyStack.rbegin(); property != _propertyStack.rend(); ++property) {
    if (isOwned(*property)) (*property)->UnapplyProperty();
  }
  if (std::erase_if(_propertyStack, isOwned) == 0) return;
  // Oldest first, so the newest that remains is applied last and wins.
  for (const auto& property : _propertyStack) property->ApplyProperty();
}

void PieceProperties::StackProperty(const PiecePropertyOwner& owner,
                                    std::unique_ptr<PieceProperty> property) {
  PieceProperty& stacked = *property;
  // On a reference to a polymorphic class, typeid gives the class of the object itself, so each
  // derived class gets its own stack.
  const std::type_index kind = typeid(stacked);
  auto entry = std::ranges::find(_properties, kind, [](const auto& pair) { return pair.first; });
  // Emplacing may reallocate the vector, so the iterator it returns replaces the old one.
  if (entry == _properties.end()) entry = _properties.emplace(entry, kind, PiecePropertyStack());
  stacked.SetOwner(owner);
  entry->second.StackProperty(std::move(property));
}

void PieceProperties::UnstackAllProperties(const PiecePropertyOwner& owner) {
  // A stack that runs empty stays in the list, which is why HasStackedProperty also checks for
  // emptiness.
  for (auto& [kind, stack] : _properties) stack.UnstackAllProperties(owner);
}

bool PieceProperties::HasStackedProperty(std::type_index kind) const {
  return std::ranges::any_of(
      _properties, [&](const auto& entry) { return entry.first == kind && !entry.second.IsEmpty(); });
}

// The parent is noted before the first apply moves the node, so a repeated apply cannot overwrite
// it with the holder.
PiecePropertyCollider::PiecePropertyCollider(Collider& collider, PiecePhysics& physics)
    : _collider(collider), _parent(collider.GetNode().Parent()), _physics(physics) {
  WarnUnlessAtOrigin("Collider of ", collider.GetNode());
  if (!collider.GetMaterial()) collider.SetMaterial(physics.BallMaterial());
}

void PiecePropertyCollider::OnApplyProperty() {
  PieceCollider& holder = _physics.GetPieceCollider();
  _collider->GetNode().SetParent(holder.GetNode(), Keep::Local);
  holder.SetCollider(_collider);
}

void PiecePropertyCollider::OnUnapplyProperty() {
  _physics.GetPieceCollider().SetCollider(nullptr);
  // The collider may be gone by now; then only the holder needed clearing.
  if (_collider) _collider->GetNode().SetParent(_parent, Keep::Local);
}

void PiecePropertyKinematic::OnApplyProperty() { _physics.SetIsKinematic(true); }
// No earlier state is kept. If another owner's kinematic property remains, the stack applies it
// again and the piece is held once more.
void PiecePropertyKinematic::OnUnapplyProperty() { _physics.SetIsKinematic(false); }

PiecePropertyRenderer::PiecePropertyRenderer(PieceLayerRenderer& layerRenderer, PieceRenderer& pieceRenderer)
    : _layerRenderer(layerRenderer),
      _parent(layerRenderer.GetNode().Parent()),
      _pieceRenderer(pieceRenderer) {}

void PiecePropertyRenderer::CheckRenderTransform(const PieceLayerRenderer& layerRenderer) {
  WarnUnlessAtOrigin("Render of ", layerRenderer.GetNode());
}

void PiecePropertyRenderer::OnApplyProperty() {
  _pieceRenderer.SetMeshRenderer(_layerRenderer);
  _layerRenderer->GetNode().SetParent(_pieceRenderer.GetNode(), Keep::Local);
  _layerRenderer->SetActive(true);
}

// The piece's renderer lets go first, even when the layer's own is already gone. Otherwise that
// one returns to its old parent, and is hidden until the next apply.
void PiecePropertyRenderer::OnUnapplyProperty() {
  _pieceRenderer.SetMeshRenderer(nullptr);
  if (!_layerRenderer) return;
  _layerRenderer->GetNode().SetParent(_parent, Keep::Local);
  _layerRenderer->ResetLocalPlacement();
  _layerRenderer->SetActive(false);
}

// The old scale is read here and not on apply, so applying again does not replace it with this
// property's own scale.
PiecePropertyScale::PiecePropertyScale(Vec3 scale, Node& pieceNode)
    : _pieceNode(pieceNode), _scale(scale), _previousScale(pieceNode.LocalScale()) {}

void PiecePropertyScale::OnApplyProperty() { _pieceNode->SetLocalScale(_scale); }

void PiecePropertyScale::OnUnapplyProperty() {
  if (_pieceNode) _pieceNode->SetLocalScale(_previousScale);
}

PiecePropertyRotation::PiecePropertyRotation(float angle, Node& pieceNode)
    : _pieceNode(pieceNode), _angle(angle), _previousAngle(pieceNode.EulerAngles().z) {}

void PiecePropertyRotation::OnApplyProperty() { _pieceNode->SetEulerAngles({0, 0, _angle}); }

// Only the angle about z is remembered; x and y are set to 0 both here and on apply.
void PiecePropertyRotation::OnUnapplyProperty() {
  if (_pieceNode) _pieceNode->SetEulerAngles({0, 0, _previousAngle});
}

void PiecePropertyRotationLimits::OnApplyProperty() { _behavior.SetLimitRotationPieceData(_data); }
// Earlier limits are not recorded; those of a remaining property come back when the stack applies
// it again.
void PiecePropertyRotationLimits::OnUnapplyProperty() { _behavior.DisableJoint(); }

void PiecePropertyPhysicMass::OnApplyProperty() {
  _previousMass = _physics.PieceMass();
  _physics.SetPieceMass(_mass);
}

void PiecePropertyPhysicMass::OnUnapplyProperty() { _physics.SetPieceMass(_previousMass); }

void PiecePropertyPhysicAngularDrag::OnApplyProperty() {
  _previousAngularDrag = _physics.GetRigidBody().AngularDrag();
  // SetDrag writes both drags, so the body's present linear drag is passed back in to leave it
  // unchanged.
  _physics.SetDrag(_physics.GetRigidBody().Drag(), _angularDrag, true);
}

void PiecePropertyPhysicAngularDrag::OnUnapplyProperty() {
  _physics.SetDrag(_physics.GetRigidBody().Drag(), _previousAngularDrag, true);
}

void PiecePropertyParticlesColor::OnApplyProperty() {
  _previousColor = _renderer.GetParticlesColor();
  _renderer.SetParticlesColor(_color);
}

void PiecePropertyParticlesColor::OnUnapplyProperty() { _renderer.SetParticlesColor(_previousColor); }
