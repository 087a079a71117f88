#pragma once

#include <vector>

#include "board/objects/editor_selectable_template.h"
#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/physics/rigid_body.h"

class Animator;
class BoxCollider;
class MeshRenderer;
class Piece;
class PieceTrigger;
class PortalsTemplate;

// One portal as data. It stands where its layout entry puts it, whatever is stored here.
struct PortalSectionDefinition : EditorTemplateDef {
  bool ManagesPieceCreation() const override { return true; }
  int GetID() const override { return _id; }
  void SetID(int id) override { _id = id; }
  void Fields(Archive& archive) override;

  ForceMode _forceMode = ForceMode::VelocityChange;  // Of the push at the exit.
  float _rotation = 0;
  Vec3 _position{0};
  int _portalParentId = 0;
  int _id = 0;
};

// A set of portals as data.
struct PortalsTemplateDefinition : EditorTemplateDef {
  bool ManagesPieceCreation() const override { return true; }
  int GetID() const override { return _id; }
  void SetID(int id) override { _id = id; }
  void Fields(Archive& archive) override;

  std::vector<int> _memberIDs;
  int _id = 0;
};

// How a portal draws a piece in, or lets one out.
struct PieceSuckProperty {
  float _timeToSuck = 0.2f;          // Seconds the piece moves.
  float _waitTimeBeforeSpit = 0.5f;  // Seconds it stays inside, at the end of a suck.
  Curve _animationCurve{Ease::OutQuad};

  // Shrinks the piece to nothing at the target, and hands it back there.
  void Suck(Piece& piece, Vec3 targetPos, std::function<void(Piece&)> callback) const;
  // Takes the piece from the origin to the target, growing it back to its scale.
  void Spit(Piece& piece, Vec3 originPos, Vec3 originScale, Vec3 targetPos,
            std::function<void(Piece&)> callback) const;
  void Fields(Archive& archive);
};

// What a designer tunes of every portal: assets/tuning/Portal.json.
struct PortalTemplateData {
  PieceSuckProperty _pieceSuckProperty;
  PieceSuckProperty _pieceSpitProperty{
      ._timeToSuck = 0.16f, ._waitTimeBeforeSpit = 0, ._animationCurve = Ease::Linear};
  // A piece that a set passes on this often in one turn is going round it for good, as a pair whose exit
  // throws it back into the entry does: the set then takes nothing more until the turn is done.
  int _passesPerTurn = 6;

  static const PortalTemplateData& Get();
  void Fields(Archive& archive);
};

// A glowing funnel that opens upwards; grey while it takes nothing.
class PortalRenderer : public Component {
 public:
  void Build(Node& node);
  void Init(Color color);
  void SetPortalActive(bool active);
  void PlaySwallow();
  void PlaySpit();

 private:
  std::vector<Ref<MeshRenderer>> _portalMeshesTransform;  // Those that take the set's colour.
  Ref<Node> _glow;
  Ref<Animator> _animator;
  Color _color;
};

// Swallows a piece that comes at its front, and spits out those that the others of its set swallow.
class Portal : public EditorSelectableTemplate {
 public:
  void Build(Node& root);
  void Setup(PortalsTemplate& set, Color color);
  int GetID() const { return Definition<PortalSectionDefinition>().GetID(); }
  bool IsPortalActive() const { return _isActive; }
  void SetPortalActive(bool isActive);
  bool IsAnimated() const;
  bool IsInTransit(const Piece& piece) const;
  // Whether the piece reaches into the zone in front of it, as the zone's trigger would see it.
  bool TouchesAvailability(const Piece& piece) const;
  void Spit(Piece& piece, float speed);

 private:
  void OnInit() override;
  // Where the layout entry puts it; its face looks along its up.
  void UpdateTransform(float rotation, Vec3 position);
  void OnPieceEnter(Piece& piece);
  void OnPieceEnterAvailability(Piece& piece);
  void OnPieceExitAvailability(Piece& piece);
  bool IsCollisionInTheGood(const Piece& piece) const;
  void Swallow(Piece& piece);
  void ResetAfterEntrance(Piece& piece, float speed);
  void ResetAfterExit(Piece& piece, float speed);
  // Lets the piece it spat out get clear before the set looks again.
  Task<> CheckStatusRoutine();

  Ref<PortalRenderer> _portalRenderer;
  Ref<PieceTrigger> _portalTrigger;
  Ref<PieceTrigger> _portalAvailabiltyTrigger;
  Ref<BoxCollider> _availabilityZone;
  Ref<PortalsTemplate> _portalsTemplate;
  PieceSuckProperty _pieceSuckProperty;
  PieceSuckProperty _pieceSpitProperty;
  Vec3 _targetPos{0};  // One unit in front of it.
  Vec3 _portalDirection{0, 1, 0};
  Ref<Piece> _pieceExit;
  std::vector<Ref<Piece>> _piecesInTransit;
  bool _isActive = false;
};

// Links portals. It shuts them all while a piece lies near any, so that nothing bounces back and forth.
class PortalsTemplate : public EditorSelectableTemplate {
 public:
  void Build(Node&) {}
  const std::vector<int>& GetMembersID() const { return Definition<PortalsTemplateDefinition>()._memberIDs; }
  void Setup(const std::vector<Ref<Portal>>& portals, Color color);
  void OnTurnDone();
  // Whether a piece went round it too often this turn, so that it takes nothing until the board rests.
  bool IsShutForTheTurn() const { return _shutForTheTurn; }
  // Whether a piece is on its way through one of its portals.
  bool IsAnimated() const;

  void PieceEnter(Piece& piece);
  void PieceExit(Piece& piece);
  void CheckStatus();
  // Null in a set of one.
  Ref<Portal> ExitFor(const Portal& entrance) const;
  void MovePieceToExit(const Portal& entrance, Piece& piece, float speed);

 private:
  void SetPortalsActive(bool active);
  bool IsNearPortal(const Piece& piece) const;
  void CountPass(Piece& piece);

  struct Passes {
    Ref<Piece> piece;
    int count = 0;
  };

  std::vector<Ref<Portal>> _portals;
  std::vector<Ref<Piece>> _trackedObjects;
  std::vector<Passes> _passesThisTurn;
  bool _shutForTheTurn = false;  // A piece went round too often; grey until the turn is done.
};
