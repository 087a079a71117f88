/*
 * Carries pieces from one portal of a set to another. A piece that enters an active portal's mouth
 * from the front is sucked in, handed to the set, and spat out of the exit with the speed it came
 * in with. The set tracks pieces near its portals and counts passes, and from these decides
 * whether all its portals are open or grey. Build must come before OnInit, and Setup must link a
 * portal to its set before pieces can travel.
 */
#include "board/objects/portals/portal.h"

#include "board/objects/piece_trigger.h"
#include "core/tuning/tuning.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "look/clips.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/live/piece_collider.h"
#include "pieces/live/piece_physics.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// Sizes the ring and glow as well as both trigger boxes, so a change alters what the portal
// catches along with its look.
constexpr float kRadius = 0.7f;
constexpr float kStatusCheckDelay = 0.5f;
// Not quite nothing, which a body cannot be.
constexpr Vec3 kSwallowedScale{0.001f};
constexpr Color kInactiveColor = Color::Hex(0x9a9aa5);

Mesh RingMesh() {
  return Mesh::Shared("Portal/Ring", [] {
    MeshBuilder ring;
    ring.Segments(28).Torus(kRadius, 0.12f);
    return ring.Paint(Color::Hex(0x202030)).Cylinder(kRadius, 0.02f).Build();
  });
}

// A spiral of beads that lies in the ring.
Mesh SwirlMesh() {
  return Mesh::Shared("Portal/Swirl", [] {
    MeshBuilder swirl;
    swirl.Segments(6);
    for (int bead = 0; bead < 21; ++bead) {
      // Integer division puts three beads on each of seven rings, one for each arm, and the arms
      // stand 120 degrees apart. The last bead, 20, has along = 7 / 7 = 1 and lies at 240 + 150 =
      // 390 degrees, 0.52 from the middle, with a radius of 0.065.
      const float along = (bead / 3 + 1) / 7.f;
      const Vec3 direction = math::Euler({0, bead % 3 * 120 + along * 150, 0}) * axis::Right;
      swirl.Sphere(0.025f + 0.04f * along, {direction * (0.52f * along) + Vec3(0, 0.04f, 0)});
    }
    return swirl.Build();
  });
}

// Light that fades upwards, and so shows which way the portal faces.
Mesh GlowMesh() {
  return Mesh::Shared("Portal/Glow", [] {
    return MeshBuilder()
        .Paint(Color::Hex(0xffffff, 0.55f), Color::Hex(0xffffff, 0))
        .Quad({2 * kRadius, 0.9f}, {{0, 0.45f, 0}})
        .Build();
  });
}

// Swallow passes true and ResetAfterExit false, so the override lasts for the whole transit.
// Pieces without a trail behavior are left alone.
void ForceTrailHidden(const Piece& piece, bool force) {
  if (const auto trail = piece.GetPieceBehaviors().GetPieceBehavior<PieceTrailBehavior>()) {
    trail->ForceTrailVisibility(force, false);
  }
}

}  // namespace

void PieceSuckProperty::Suck(Piece& piece, Vec3 targetPos, std::function<void(Piece&)> callback) const {
  piece.GetPieceRenderer().AnimatorHandler().Suck(_timeToSuck, _waitTimeBeforeSpit, _animationCurve,
                                                  targetPos, kSwallowedScale, std::move(callback));
}

// Here _timeToSuck is the length of the way out; the wait before spitting is used by Suck alone.
void PieceSuckProperty::Spit(Piece& piece, Vec3 originPos, Vec3 originScale, Vec3 targetPos,
                             std::function<void(Piece&)> callback) const {
  piece.GetPieceRenderer().AnimatorHandler().Spit(_timeToSuck, originPos, targetPos, originScale,
                                                  _animationCurve, std::move(callback));
}

void PieceSuckProperty::Fields(Archive& archive) {
  archive("_timeToSuck", _timeToSuck);
  archive("_waitTimeBeforeSpit", _waitTimeBeforeSpit);
  archive("_animationCurve", _animationCurve);
}

const PortalTemplateData& PortalTemplateData::Get() { return tuning::Get<PortalTemplateData>("Portal"); }

void PortalTemplateData::Fields(Archive& archive) {
  archive("_pieceSuckProperty", _pieceSuckProperty);
  archive("_pieceSpitProperty", _pieceSpitProperty);
  archive("_passesPerTurn", _passesPerTurn);
}

void PortalSectionDefinition::Fields(Archive& archive) {
  archive("_forceMode", _forceMode);
  archive("_rotation", _rotation);
  archive("_position", _position);
  archive("_portalParentId", _portalParentId);
  archive("_id", _id);
}

void PortalsTemplateDefinition::Fields(Archive& archive) {
  archive("_memberIDs", _memberIDs);
  archive("_id", _id);
}

void PortalRenderer::Build(Node& node) {
  Node& model = node.AddChild("Model");
  Node& tilted = model.AddChild("Tilted").SetLocalEulerAngles({-28, 0, 0});
  MeshRenderer& swirl = MeshRenderer::AddChild(tilted, "Swirl", SwirlMesh(), Material::Unlit());
  MeshRenderer& glow = MeshRenderer::AddChild(model, "Glow", GlowMesh(), Material::Transparent());
  _portalMeshesTransform = {MeshRenderer::AddChild(tilted, "Ring", RingMesh()), swirl, glow};
  _glow = glow.GetNode();
  clips::Play(swirl.GetNode(), clips::Spin(swirl.GetNode(), 2, axis::Up));

  _animator = node.Add<Animator>();
  _animator->State("Idle");
  // These trigger names must match those that PlaySwallow and PlaySpit set. Both states return to
  // Idle by themselves.
  _animator->State("Swallow", clips::Squash(model)).OnTrigger("Swallow").Then("Idle");
  _animator->State("Spit", clips::Bump(model)).OnTrigger("Spit").Then("Idle");
  // Comes last because it needs the mesh list and the glow filled in above.
  SetPortalActive(false);
}

// Only stores the colour; the meshes take it at the next SetPortalActive(true).
void PortalRenderer::Init(Color color) { _color = color; }

void PortalRenderer::SetPortalActive(bool active) {
  for (const Ref<MeshRenderer>& mesh : _portalMeshesTransform)
    mesh->SetColor(active ? _color : kInactiveColor);
  _glow->SetActive(active);
}

void PortalRenderer::PlaySwallow() { _animator->SetTrigger("Swallow"); }

void PortalRenderer::PlaySpit() { _animator->SetTrigger("Spit"); }

void Portal::Build(Node& root) {
  Node& look = root.AddChild("Renderer");
  _portalRenderer = look.Add<PortalRenderer>();
  _portalRenderer->Build(look);
  _portalTrigger =
      PieceTrigger::AddTo(root.AddChild("Mouth").Add<BoxCollider>(Vec3(1.5f * kRadius, 0.4f, 1)));
  // Taller than the mouth and shifted up, this box reaches from 0.1 below the portal to 0.9 above
  // it, so it covers the space in front where pieces arrive and leave.
  auto& zone = root.AddChild("Availability").Add<BoxCollider>(Vec3(1.5f * kRadius, 1, 1));
  zone.SetCenter({0, 0.4f, 0});
  _availabilityZone = zone;
  _portalAvailabiltyTrigger = PieceTrigger::AddTo(zone);
  _pieceSuckProperty = PortalTemplateData::Get()._pieceSuckProperty;
  _pieceSpitProperty = PortalTemplateData::Get()._pieceSpitProperty;
}

// The placement of the layout entry wins over what the definition stored.
void Portal::OnInit() {
  auto& def = Definition<PortalSectionDefinition>();
  // Only the z angle is kept; UpdateTransform then sets the other two to zero.
  def._rotation = GetNode().LocalEulerAngles().z;
  def._position = GetNode().LocalPosition();
  UpdateTransform(def._rotation, def._position);
  _portalTrigger->Init([this](Piece& piece) { OnPieceEnter(piece); }, nullptr);
  _portalAvailabiltyTrigger->Init([this](Piece& piece) { OnPieceEnterAvailability(piece); },
                                  [this](Piece& piece) { OnPieceExitAvailability(piece); });
}

void Portal::UpdateTransform(float rotation, Vec3 position) {
  GetNode().SetLocalPosition(position).SetLocalEulerAngles({0, 0, rotation});
  // Both values are in world space and are not worked out again when the node moves, which is why
  // the set must keep the world placement when it adopts a portal. A portal at (2, 3, 0) that
  // faces up gets the target (2, 4, 0) and the direction (0, 1, 0).
  _targetPos = GetNode().Position() + GetNode().Up();
  _portalDirection = _targetPos - GetNode().Position();
}

void Portal::Setup(PortalsTemplate& set, Color color) {
  _portalsTemplate = set;
  _portalRenderer->Init(color);
}

void Portal::SetPortalActive(bool isActive) {
  _isActive = isActive;
  _portalRenderer->SetPortalActive(isActive);
}

bool Portal::IsAnimated() const {
  // A piece destroyed on its way leaves an empty reference in the list, which must not count as an
  // animation.
  return std::ranges::any_of(_piecesInTransit, [](const Ref<Piece>& piece) { return bool(piece); });
}

void Portal::OnPieceEnter(Piece& piece) {
  // A piece being spat out starts inside this mouth and would be swallowed again at once. Its
  // first entry is let through and clears the mark, so a later return counts as a normal entry.
  if (_pieceExit == Ref<Piece>(piece)) {
    _pieceExit = nullptr;
    return;
  }
  const bool isFree = piece.GetPieceLogic().IsIdle() || piece.GetPieceLogic().IsFalling();
  // The exit is looked up before the piece is swallowed, because MovePieceToExit would leave a
  // piece without an exit shrunk inside the portal.
  if (_isActive && isFree && IsCollisionInTheGood(piece) && _portalsTemplate->ExitFor(*this)) Swallow(piece);
}

void Portal::OnPieceEnterAvailability(Piece& piece) {
  // Spit has already tracked the piece that is coming out. Tracking alone does not shut the set;
  // that happens at the next CheckStatus.
  if (_portalsTemplate && _pieceExit != Ref<Piece>(piece)) _portalsTemplate->PieceEnter(piece);
}

void Portal::OnPieceExitAvailability(Piece& piece) {
  if (!_portalsTemplate) return;
  _portalsTemplate->PieceExit(piece);
  // Just the piece that came out here prompts a check as it leaves. Other pieces are merely
  // dropped from the list, and the set keeps its state until something else checks it.
  if (_pieceExit == Ref<Piece>(piece)) _portalsTemplate->CheckStatus();
}

bool Portal::IsInTransit(const Piece& piece) const {
  return std::ranges::any_of(_piecesInTransit,
                             [&piece](const Ref<Piece>& held) { return held.Get() == &piece; });
}

// Tests the piece's bounding sphere against the zone in the zone's own space, ignoring depth. The
// half sizes are 0.525 and 0.5, so a piece of radius 0.3 touches up to 0.825 sideways and 0.8 up
// or down from the centre.
bool Portal::TouchesAvailability(const Piece& piece) const {
  const Vec3 local =
      _availabilityZone->GetNode().InverseTransformPoint(piece.Position()) - _availabilityZone->Center();
  const Vec3 reach = _availabilityZone->Size() / 2.f +
                     Vec3(piece.GetPiecePhysics().GetPieceCollider().BoundingSphereRadius());
  return std::abs(local.x) <= reach.x && std::abs(local.y) <= reach.y;
}

bool Portal::IsCollisionInTheGood(const Piece& piece) const {
  // Positive only on the side that the portal faces. For one facing up at height 3, a piece at 3.2
  // gives 0.2 and may enter, while one at 2.9 gives -0.1 and passes by.
  return glm::dot(_portalDirection, piece.Position() - GetNode().Position()) > 0;
}

void Portal::Swallow(Piece& piece) {
  // Cancels a status check still waiting from an earlier exit, so that it does not run in the
  // middle of this transit.
  StopTasks();
  // Read before the animation takes hold of the piece, then handed along to ResetAfterExit, where
  // it becomes the strength of the push.
  const float speed = glm::length(piece.GetPiecePhysics().Velocity());
  _piecesInTransit.emplace_back(piece);
  // The portal may be gone by the time the animation ends, so the callback holds a Ref and tests
  // it first.
  _pieceSuckProperty.Suck(piece, GetNode().Position(), [self = Ref(this), speed](Piece& sucked) {
    if (self) self->ResetAfterEntrance(sucked, speed);
  });
  _portalRenderer->PlaySwallow();
  ForceTrailHidden(piece, true);
}

void Portal::ResetAfterEntrance(Piece& piece, float speed) {
  // The entrance lets go before the exit takes over, so the piece is in transit at one portal at a
  // time.
  std::erase(_piecesInTransit, Ref<Piece>(piece));
  _portalsTemplate->MovePieceToExit(*this, piece, speed);
}

void Portal::Spit(Piece& piece, float speed) {
  StopTasks();
  // MovePieceToExit has just untracked the piece, so it is tracked again here. This and the mark
  // below come before the animation, so that the zone and mouth events it causes already find them
  // set.
  _portalsTemplate->PieceEnter(piece);
  _pieceExit = piece;
  _piecesInTransit.emplace_back(piece);
  // The piece was shrunk on its way in, so its initial scale is given as the size to grow back to.
  _pieceSpitProperty.Spit(piece, GetNode().Position(), piece.InitialScale(), _targetPos,
                          [self = Ref(this), speed](Piece& spat) {
                            if (self) self->ResetAfterExit(spat, speed);
                          });
  _portalRenderer->PlaySpit();
}

void Portal::ResetAfterExit(Piece& piece, float speed) {
  std::erase(_piecesInTransit, Ref<Piece>(piece));
  ForceTrailHidden(piece, false);
  piece.GetPiecePhysics().AddForce(speed, math::Normalized(_portalDirection),
                                   Definition<PortalSectionDefinition>()._forceMode);
  // The piece may leave without an exit event, so the set also checks after a delay that gives it
  // time to get clear.
  Start(CheckStatusRoutine());
}

Task<> Portal::CheckStatusRoutine() {
  co_await Seconds(kStatusCheckDelay);
  if (_portalsTemplate) _portalsTemplate->CheckStatus();
}

// The set takes its portals in as children, where they stand.
void PortalsTemplate::Setup(const std::vector<Ref<Portal>>& portals, Color color) {
  for (const Ref<Portal>& portal : portals) {
    portal->GetNode().SetParent(GetNode(), Keep::World);
    portal->Setup(*this, color);
    _portals.push_back(portal);
  }
}

// Told at each shot and once the board rests: a new turn counts its passes afresh.
void PortalsTemplate::OnTurnDone() {
  _passesThisTurn.clear();
  _shutForTheTurn = false;
  // A piece in transit counts as near a portal, so CheckStatus would keep the set grey if that
  // piece is tracked. While one is under way, the set is opened directly instead.
  if (IsAnimated()) {
    SetPortalsActive(true);
  } else {
    CheckStatus();
  }
}

bool PortalsTemplate::IsAnimated() const {
  return std::ranges::any_of(_portals, [](const Ref<Portal>& portal) { return portal->IsAnimated(); });
}

void PortalsTemplate::PieceEnter(Piece& piece) {
  // Removing first keeps each piece in the list at most once, even when it enters the zones of two
  // portals.
  PieceExit(piece);
  _trackedObjects.emplace_back(piece);
}

void PortalsTemplate::PieceExit(Piece& piece) { std::erase(_trackedObjects, Ref<Piece>(piece)); }

// The zones do not tell of every piece that leaves them: a piece spat out faster than a physics step takes it
// through the zone is never seen in it, and one that is switched off inside never leaves. So a piece that is
// neither in transit nor by a portal any more is no longer tracked.
void PortalsTemplate::CheckStatus() {
  std::erase_if(_trackedObjects, [this](const Ref<Piece>& piece) { return !piece || !IsNearPortal(*piece); });
  // Reopening takes both: no tracked piece left near a portal, and no piece that has used up its
  // passes this turn.
  SetPortalsActive(_trackedObjects.empty() && !_shutForTheTurn);
}

bool PortalsTemplate::IsNearPortal(const Piece& piece) const {
  return std::ranges::any_of(_portals, [&piece](const Ref<Portal>& portal) {
    return portal->IsInTransit(piece) || portal->TouchesAvailability(piece);
  });
}

// Takes the first portal in the list with another ID. A pair leads both ways; with A, B and C in
// that order, A leads to B, while B and C lead to A. A set of one gives null.
Ref<Portal> PortalsTemplate::ExitFor(const Portal& entrance) const {
  for (const Ref<Portal>& portal : _portals) {
    if (portal->GetID() != entrance.GetID()) return portal;
  }
  return nullptr;
}

void PortalsTemplate::MovePieceToExit(const Portal& entrance, Piece& piece, float speed) {
  PieceExit(piece);
  const Ref<Portal> exit = ExitFor(entrance);
  if (!exit) return;
  // The count comes first and may turn the set grey, but Spit does not ask whether the portal is
  // active.
  CountPass(piece);
  exit->Spit(piece, speed);
}

// The piece on its last pass still comes out; the grey set then lets it fall past, and the board can rest.
void PortalsTemplate::CountPass(Piece& piece) {
  // Entries of destroyed pieces are dropped before the search, so the list holds living pieces
  // only.
  std::erase_if(_passesThisTurn, [](const Passes& passes) { return !passes.piece; });
  auto found = std::ranges::find(_passesThisTurn, Ref<Piece>(piece), &Passes::piece);
  if (found == _passesThisTurn.end()) found = _passesThisTurn.insert(found, {Ref<Piece>(piece)});
  // With a limit of 3, the pass that brings a piece's count to 3 shuts the set to all pieces. The
  // flag keeps CheckStatus from reopening it until OnTurnDone clears it.
  if (++found->count < PortalTemplateData::Get()._passesPerTurn) return;
  _shutForTheTurn = true;
  SetPortalsActive(false);
}

void PortalsTemplate::SetPortalsActive(bool active) {
  for (const Ref<Portal>& portal : _portals) portal->SetPortalActive(active);
}
