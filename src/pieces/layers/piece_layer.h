#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/async/event.h"
#include "engine/scene/node.h"
#include "pieces/layers/piece_layer_trigger.h"
#include "pieces/live/piece_merge_property.h"
#include "pieces/live/piece_properties.h"
#include "pieces/model/piece_layer_def.h"

class Material;
class Piece;
class PieceLogic;
class RigidBody;
struct Contact;

// Whether a layer is on and what it is doing. While it is not idle it keeps its piece reserved.
class LayerState {
 public:
  enum class ELayerState { Idle = 0, ReadyToAct = 1, Acting = 2 };

  LayerState() = default;
  explicit LayerState(PieceLogic& pieceLogic) : _pieceLogic(&pieceLogic) {}

  bool Enabled() const { return _enabled; }
  bool Idle() const { return _state == ELayerState::Idle; }
  bool ReadyToAct() const { return _state == ELayerState::ReadyToAct; }
  bool IsActing() const { return _state == ELayerState::Acting; }

  void Enable();
  void Disable() { _enabled = false; }
  void SetReadyToAct(std::string_view reason) { Enter(ELayerState::ReadyToAct, reason); }
  void SetActing(std::string_view reason) { Enter(ELayerState::Acting, reason); }
  void SetIdle();

 private:
  void Enter(ELayerState state, std::string_view reason);

  ELayerState _state = ELayerState::Idle;
  PieceLogic* _pieceLogic = nullptr;
  std::string _reservedReason;
  bool _enabled = false;
};

// One layer of a live piece. Only the top enabled layer, the active one, hears triggers and contacts.
// A layer that is done disables itself; the board sweeps it away on the next frame.
//
// Layers are pooled, so OnEnableLayer must set up everything that an earlier use may have changed.
// A kind derives from TypedPieceLayer, makes its nodes in Build(Node& root), and is listed in
// factory/layer_kinds.cpp; PieceLayerMerge is the model.
class PieceLayer : public Component, public PiecePropertyOwner {
 public:
  // Null while the layer is in its pool, when its type is Invalid.
  const std::shared_ptr<PieceLayerDef>& GetPieceLayerDef() const { return _pieceLayerDef; }
  // Throws std::invalid_argument for a definition of another kind's class.
  void SetPieceLayerDef(std::shared_ptr<PieceLayerDef> layerDef);
  PieceLayerTypes LayerType() const;

  void Init(Piece& piece);
  void EnableLayer();
  virtual void DisableLayer();
  void Reset() { DisableLayer(); }
  // When it becomes the active layer.
  void Activate();
  void SetupLayerNumber();
  void InitForUi(UIType uiType);
  virtual void ResetFromUi() {}

  // The piece that it is, or last was, part of; throws once that has gone back to its pool.
  Piece& GetPiece() const { return *_piece; }
  virtual Vec3 Position() const;
  Ref<PieceLayerRenderer> GetPieceLayerRenderer() const { return _pieceLayerRenderer; }
  PieceMergeProperty& PiecePropertyMerge() { return _piecePropertyMerge; }
  const PieceMergeProperty& PiecePropertyMerge() const { return _piecePropertyMerge; }
  const RotationPieceData& GetRotationPieceData() const { return _rotationData; }
  // Whether any layer has a property of that class in force on the piece.
  template <class PropertyKind>
  bool HasProperty() const {
    return Properties().HasStackedProperty(typeid(PropertyKind));
  }

  virtual bool IsEnabled() const { return _state.Enabled(); }
  bool IsDisabled() const { return !_state.Enabled(); }
  bool IsIdle() const { return _state.Idle(); }
  virtual bool IsReadyToAct() const { return _state.ReadyToAct(); }
  bool IsActing() const { return _state.IsActing(); }
  // Reserves the piece and hands it to the gameplay systems, inside this call.
  void SetReadyToAct(std::string_view reason);
  void SetActing(std::string_view reason) { _state.SetActing(reason); }
  void SetIdle() { _state.SetIdle(); }

  bool HasTrigger(TriggerTypes type) const;
  // False when the layer has no reaction to it.
  bool ReceiveTrigger(TriggerTypes type, TriggerArgs args = {});
  // Contacts with other pieces.
  void Collision(const Contact& contact) { OnCollision(contact); }
  void CollisionStay(const Contact& contact) { OnCollisionInStay(contact); }
  void CollisionExit(const Contact& contact) { OnCollisionExxit(contact); }

  virtual void ActivateHighlight(const Material& material);
  virtual void DeactivateHighlight();
  void AddChildToPieceRenderer(Node& child);
  void RemoveChildFromPieceRenderer(Node& child);

  virtual Vec3 GetCenterForChainToConnect() const;
  virtual Ref<RigidBody> GetRigidBodyForChainConnect();

  virtual int GetAmountToCollectInSilentRemoval() const { return 1; }
  // Whether the icon that flies to the goal is made from this piece rather than from the goal's.
  virtual bool UsePieceDefWhenBeingaGoalProjectile() const { return false; }
  virtual bool CountAsCollectableGoal() const { return true; }
  // For a layer that leaves the board before it counts: how many it still owed the goals.
  virtual int ModifyToCountAsCollectableGoalAndGetMissingGoals() { return 0; }

 protected:
  virtual void RegisterTriggers() {}
  virtual void OnEnableLayer() {}
  virtual void OnDisableLayer() {}
  virtual void OnInitForUi(UIType) {}
  virtual void OnCollision(const Contact&) {}
  virtual void OnCollisionInStay(const Contact&) {}
  virtual void OnCollisionExxit(const Contact&) {}

  // The handler takes TriggerArgs, or nothing. It replaces an earlier one for that trigger.
  template <class Handler>
  void RegisterTrigger(TriggerTypes type, Handler handler) {
    _triggers.Register(type, [handler](TriggerArgs args) mutable { detail::CallHandler(handler, args); });
  }

  // The parts of the piece.
  PieceLogic& Logic() const;
  PiecePhysics& Physics() const;
  PieceRenderer& GetPieceRenderer() const;
  Node& PieceNode() const;

  // Changes the piece until this layer is disabled: Stack<PiecePropertyKinematic>(Physics()).
  template <class PropertyKind, class... Arguments>
  void Stack(Arguments&&... arguments) {
    Properties().StackProperty(*this, std::make_unique<PropertyKind>(std::forward<Arguments>(arguments)...));
  }
  // What nearly every kind starts with: the layer's renderer and that collider become the piece's.
  void StackRendererAndCollider(Collider& collider);

  // For Build: a child with a renderer, made by its own Build(Node&), which becomes the layer's.
  template <class R>
  R& AddRenderer(Node& root) {
    Node& node = root.AddChild("Renderer");
    R& renderer = node.Add<R>();
    _pieceLayerRenderer = &renderer;
    if constexpr (requires { renderer.Build(node); }) renderer.Build(node);
    return renderer;
  }
  // For Build: a child with a collider, which is off until it is stacked. Shift it with SetCenter.
  template <class C, class... Arguments>
  C& AddCollider(Node& root, Arguments&&... arguments) {
    return AddColliderNode(root).Add<C>(std::forward<Arguments>(arguments)...);
  }

  // Throws std::logic_error while the layer is in its pool.
  PieceLayerDef& RequireDef() const;

  Ref<PieceLayerRenderer> _pieceLayerRenderer;
  PieceMergeProperty _piecePropertyMerge;
  RotationPieceData _rotationData;

 private:
  virtual bool AcceptsDef(const PieceLayerDef& layerDef) const = 0;
  static Node& AddColliderNode(Node& root);
  PieceProperties& Properties() const;
  void ApplyRotationLimits();
  void SetMergeableProperty();
  void UnApplyProperties();

  std::shared_ptr<PieceLayerDef> _pieceLayerDef;
  Ref<Piece> _piece;
  LayerState _state;
  PieceLayerTriggers _triggers;
};

// A layer, or a family of layers, bound to its definition class.
template <class LayerDef, class Family = PieceLayer>
class TypedPieceLayer : public Family {
 public:
  using Definition = LayerDef;

  LayerDef& Def() const { return static_cast<LayerDef&>(this->RequireDef()); }

 private:
  bool AcceptsDef(const PieceLayerDef& layerDef) const override {
    return dynamic_cast<const LayerDef*>(&layerDef) != nullptr;
  }
};
