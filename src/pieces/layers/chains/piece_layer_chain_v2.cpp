/*
 * Makes the golden chain, whose links all tear at once when it breaks, and the layer that runs it.
 * Create makes the links from their records, fits the anchor pieces, ties the row together,
 * prepares the break effect and fires ChainCreated, which makes the bolts tighten. RemoveAnchor
 * lets go of an end and, depending on the destruction mode, breaks the chain at the first loss or
 * waits for the last anchor piece. Build must run before Create, because it makes the bolts and
 * subscribes to ChainCreated.
 */
#include "pieces/layers/chains/piece_layer_chain_v2.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "look/theme.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr Color kBrass = Color::Hex(0xd99a1e);
constexpr float kLinkMass = 0.1f;
// More solver passes keep a row of jointed bodies from stretching under load, at a cost in time
// for each link.
constexpr int kLinkSolverIterations = 30;
constexpr float kHeldAngularDrag = 1000;

const ChainLinkLook& GoldenLook() {
  // The ring mesh is shared by key, so this look needs a key of its own. The thickness makes the
  // tube 0.045 * 1.35 = 0.061 instead of 0.045.
  static const ChainLinkLook look{"Golden", kBrass, look::Gold, 1.35f};
  return look;
}

// A square plate with four rivets and a ring.
Mesh GoldenBolt() {
  return Mesh::Shared("ChainV2/Bolt", [] {
    MeshBuilder bolt;
    bolt.Segments(16).Paint(look::Shade(kBrass, 0.3f), kBrass);
    bolt.RoundedBox({0.36f, 0.36f, 0.1f}, 0.05f, {{0, 0, 0.05f}});
    bolt.Paint(look::Cream);
    for (const float x : {-0.12f, 0.12f}) {
      for (const float y : {-0.12f, 0.12f}) bolt.Sphere(0.03f, {{x, y, -0.01f}});
    }
    return bolt.Paint(look::Gold).Torus(0.07f, 0.025f, {{0, 0, -0.04f}, {90, 0, 0}}).Build();
  });
}

}  // namespace

void PieceLayerChainDefV2::Fields(Archive& archive) {
  PieceLayerChainDefBase::Fields(archive);
  archive("_destructionMode", _destructionMode);
}

LinkV2& LinkV2::Make(Node& node) {
  LinkV2& link = node.Add<LinkV2>();
  link.Build(node, GoldenLook(), kLinkMass);
  return link;
}

void LinkV2::SetHorizontal(bool horizontal) {
  _collider->SetEnabled(!horizontal);
  SetHorizontalTurn(horizontal);
}

void LinkV2::BreakJointsAndExplode() {
  DestroyJoints();
  _rigidBody->WakeUp();
  // The angle is measured from the x axis, so 90 degrees gives (0, 1), straight up, and the
  // deviation leans the throw to either side by the same amount at most.
  const float angle = glm::radians(rng::Range(90 - _deviationAngle, 90 + _deviationAngle));
  const float strength = rng::Range(_minExplosionForce, _maxExplosionForce);
  _rigidBody->AddForce(Vec3(std::cos(angle), std::sin(angle), 0) * strength, _explosionForceMode);
}

void ChainDestructionEffectV2::Tear() {
  for (const Ref<ChainLink>& link : Links()) {
    if (link) link->BreakJointsAndExplode();
  }
  // Played once for the whole chain, outside the loop, so that the sound does not pile up with the
  // number of links.
  SoundsSystem::Play(SoundIds::ChainBreak);
}

void ChainV2::Build(Node& root) {
  BuildAnchors(root, GoldenBolt(), look::Gold, [](Node& node) -> ChainLink& { return LinkV2::Make(node); });
  _boltsAnimator = root.Add<Animator>();
  _boltsAnimator->State("Idle");
  Clip tighten;
  for (RigidBody* bolt : {&StaticAnchor1(), &StaticAnchor2()}) {
    tighten.Scale(bolt->GetNode(), {{0, 0.6f}, {0.25f, 1.15f, Ease::OutBack}, {0.4f, 1}})
        .Roll(bolt->GetNode(), {{0, -90}, {0.4f, 0, Ease::OutCubic}});
  }
  // The clasp sounds at 0.25 seconds, when the bolts are at their largest, 1.15.
  tighten.Event(0.25f, [] { SoundsSystem::Play(SoundIds::ChainClasp); });
  _boltsAnimator->State("Tighten", tighten).OnTrigger("tighten").Then("Idle");
  Own(ChainCreated.Subscribe([this] { _boltsAnimator->SetTrigger("tighten"); }));
}

void ChainV2::Create(Ref<Piece> piece1, Ref<Piece> piece2, Vec3 anchor1Pos, Vec3 anchor2Pos,
                     const std::vector<ChainLinkDef>& linkDefs, Action destroyCallback) {
  CreateLinks(anchor1Pos, anchor2Pos, linkDefs, std::move(destroyCallback));
  for (size_t index = 0; index < _links.size(); ++index) {
    LinkV2& link = static_cast<LinkV2&>(*_links[index]);
    link.SetHorizontal(linkDefs[index].type);
    // The record has the last word: SetHorizontal has just switched a horizontal link's collider
    // off, and a record with enabledCollisions set switches it on again.
    link.GetCollider().SetEnabled(linkDefs[index].enabledCollisions);
    link.GetRigidBody().SetSolverIterations(kLinkSolverIterations);
  }
  if (_links.empty()) return;

  if (piece1) {
    StaticAnchor1().GetNode().SetActive(false);
    // AddAnchor may switch colliders off, so it has to come after the loop that applies the
    // records.
    AddAnchor(_anchor1, *piece1, *_initialLink);
  }
  if (piece2) {
    StaticAnchor2().GetNode().SetActive(false);
    AddAnchor(_anchor2, *piece2, *_finalLink);
  }

  if (_links.size() >= 2) {
    // With 4 links, links 0 and 3 are tied by their middles to the anchors, link 1 to links 0 and
    // 2, and link 2 to links 1 and 3. The end links have no joint of their own to the row; their
    // neighbours hold them.
    _initialLink->AttachEdge(EndBody(piece1, StaticAnchor1()));
    for (size_t index = 1; index + 1 < _links.size(); ++index) {
      _links[index]->Attach(_links[index - 1]->GetRigidBody(), _links[index + 1]->GetRigidBody());
    }
    _finalLink->AttachEdge(EndBody(piece2, StaticAnchor2()));
  }
  _destroyEffect =
      std::make_unique<ChainDestructionEffectV2>(_links, _destroyDelay, [this] { DestroyLinksAndNotify(); });
  ChainCreated.Fire();
}

void ChainV2::AddAnchor(Ref<Piece>& slot, Piece& piece, ChainLink& link) {
  slot = piece;
  link.Hide();
  if (const auto limits = piece.GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>()) {
    limits->DisableJoint();
  }
  RigidBody& body = piece.GetPiecePhysics().GetRigidBody();
  // A body that physics moves is set to its layer's own rotation, and the huge drag then all but
  // stops it turning. Create makes the joints only afterwards, so they start from this pose.
  if (!body.IsKinematic() && piece.HasActiveLayer()) {
    const Ref<PieceLayer> layer = piece.ActiveLayer();
    piece.GetNode().SetRotation(math::Euler(layer->GetRotationPieceData().CustomRotation()));
    body.SetAngularDrag(kHeldAngularDrag);
    if (const auto renderer = layer->GetPieceLayerRenderer())
      renderer->CompensateRotationForTransform(piece.GetNode());
  }
  if (const Ref<Collider> collider = piece.GetPiecePhysics().GetPieceCollider().GetCollider()) {
    for (const Ref<ChainLink>& each : _links) {
      Collider& linkCollider = each->GetCollider();
      // The piece passes through the whole chain. A link that overlaps it now loses its collider
      // for everything else as well, until SwitchCollidersOnFrom turns it on.
      physics::IgnoreCollision(linkCollider, *collider);
      if (linkCollider.WorldBounds().Intersects(collider->WorldBounds())) linkCollider.SetEnabled(false);
    }
  }
  _anchorObjects.emplace_back(piece.GetNode());
}

void ChainV2::RemoveAnchor(const Node& removedObject, bool needsAllAnchorToDestroy) {
  bool matched = false;
  for (const bool firstEnd : {true, false}) {
    Ref<Piece>& anchor = firstEnd ? _anchor1 : _anchor2;
    if (!anchor || &anchor->GetNode() != &removedObject) continue;
    PlayBreakSparks(anchor->GetCenterForChainToConnect());
    anchor = nullptr;
    SwitchCollidersOnFrom(firstEnd);
    std::erase_if(_anchorObjects,
                  [&](const Ref<Node>& node) { return !node || node.Get() == &removedObject; });
    matched = true;
  }
  // With two anchor pieces, the first to leave breaks the chain if needsAllAnchorToDestroy is
  // false; if it is true, one entry is left and the chain waits. Bolts are not in the list, so
  // they never delay the break.
  if (!matched || (needsAllAnchorToDestroy && !_anchorObjects.empty())) return;
  SetBoltsActive(false);
  StartBreaking();
}

// Walks inwards from the freed end and stops at the first link whose collider was already on. For
// off, off, on, off from that end, the first two are switched on and the fourth stays off.
void ChainV2::SwitchCollidersOnFrom(bool firstEnd) {
  const auto turnOn = [](const Ref<ChainLink>& link) {
    if (!link) return false;
    const bool wasOn = link->GetCollider().IsEnabled();
    link->GetCollider().SetEnabled(true);
    return wasOn;
  };
  if (firstEnd) {
    for (auto link = _links.begin(); link != _links.end() && !turnOn(*link);) ++link;
  } else {
    for (auto link = _links.rbegin(); link != _links.rend() && !turnOn(*link);) ++link;
  }
}

void ChainV2::DestroyChain() {
  // RemoveAnchor hides the bolts when the break starts, so they are shown again here.
  SetBoltsActive(true);
  ChainBase::DestroyChain();
}

Node& ChainV2::Anchor1Transform() const { return _anchor1 ? _anchor1->GetNode() : StaticAnchor1().GetNode(); }

Node& ChainV2::Anchor2Transform() const { return _anchor2 ? _anchor2->GetNode() : StaticAnchor2().GetNode(); }

void PieceLayerChainV2::RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2) {
  CreateChainFromAnchors(piece1, piece2);
}

void PieceLayerChainV2::CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2) {
  const PieceLayerChainDefV2& def = Def();
  // Unlike the steel chain's layer, this one does nothing to the pieces afterwards, since
  // AddAnchor has already dealt with their rotation inside Create.
  GetChain().Create(piece1, piece2, def.Anchor1Pos(), def.Anchor2Pos(), def.Links(),
                    [this] { DisableLayer(); });
}

void PieceLayerChainV2::RemoveAnchorFromChain(const Piece& removedPiece) {
  GetChain().RemoveAnchor(removedPiece.GetNode(), Def().DestructionMode() == EDestructionMode::All);
}
