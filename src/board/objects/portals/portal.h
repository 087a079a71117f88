#pragma once

#include <vector>

#include "board/objects/editor_selectable_template.h"
#include "engine/physics/rigid_body.h"

class Animator;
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

// A glowing funnel that opens upwards; grey while it takes nothing.
class PortalRenderer : public Component {
 public:
  void Build(Node& node);
  void Init(Color color);
  void SetPortalActive(bool active);
  void PlaySwallow();
  void PlaySpit();

 private:
  std::vector<Ref<MeshRenderer>> _portalMeshes;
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
  void Spit(Piece& piece, float speed);

 private:
  void OnInit() override;
  void OnPieceEnter(Piece& piece);
  void OnPieceEnterAvailability(Piece& piece);
  void OnPieceExitAvailability(Piece& piece);
  bool IsCollisionInTheGood(const Piece& piece) const;
  void Swallow(Piece& piece);
  void ResetAfterEntrance(Piece& piece, float speed);
  void ResetAfterExit(Piece& piece, float speed);

  Ref<PortalRenderer> _portalRenderer;
  Ref<PieceTrigger> _portalTrigger;
  Ref<PieceTrigger> _portalAvailabiltyTrigger;
  Ref<PortalsTemplate> _portalsTemplate;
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

  void PieceEnter(Piece& piece);
  void PieceExit(Piece& piece);
  void CheckStatus();
  // Null in a set of one.
  Ref<Portal> ExitFor(const Portal& entrance) const;

 private:
  void SetPortalsActive(bool active);

  std::vector<Ref<Portal>> _portals;
  std::vector<Ref<Piece>> _trackedObjects;
};
