/*
 * Makes the steel chain, a row of jointed links whose ends are held by pieces or bolts, and the
 * layer that runs it. RelatePieces hands the stored ends and links to Chain::Create, which makes
 * the links, notes the anchors, ties the bodies together and prepares the break effect. When an
 * anchor piece leaves, RemoveAnchorFromChain drops that end, and the chain breaks once no anchor
 * piece is left. After the links have faded, the effect calls back through the chain to
 * DisableLayer. Build must come first, since Create needs the bolts made there.
 */
#include "pieces/layers/chains/piece_layer_chain.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "look/theme.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/rendering/ball_materials.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr Color kSteel = Color::Hex(0x7d86a8);
constexpr Color kSteelShine = Color::Hex(0xdfe4f5);
constexpr float kLinkMass = 0.08f;
constexpr float kExplosionRadius = 5;

const ChainLinkLook& SteelLook() {
  static const ChainLinkLook look{"Steel", kSteel, kSteelShine, 1};
  return look;
}

// A round plate screwed to the board, with an eye for the chain.
Mesh SteelBolt() {
  return Mesh::Shared("Chain/Bolt", [] {
    MeshBuilder bolt;
    bolt.Segments(20).Paint(look::Shade(kSteel, 0.35f), kSteel);
    bolt.RoundedCylinder(0.2f, 0.1f, 0.03f, {{0, 0, 0.05f}, {90, 0, 0}});
    bolt.Paint(kSteelShine).Sphere(0.07f, {{0, 0, -0.03f}});
    return bolt.Paint(look::Ink).Box({0.1f, 0.02f, 0.02f}, {{0, 0, -0.09f}, {0, 0, 45}}).Build();
  });
}

}  // namespace

Link& Link::Make(Node& node) {
  Link& link = node.Add<Link>();
  link.Build(node, SteelLook(), kLinkMass);
  return link;
}

void Link::BreakJointsAndExplode() {
  // With the collider off, the thrown link strikes nothing on its way. The joints go before the
  // push, or the neighbours would hold the link back.
  _collider->SetEnabled(false);
  DestroyJoints();
  _rigidBody->WakeUp();
  _rigidBody->AddExplosionForce(_explosionForce, GetNode().Position(), kExplosionRadius, _upwardsModifier);
}

void Chain::Build(Node& root) {
  // The lambda captures nothing, because LinkTemplate is a plain function pointer.
  BuildAnchors(root, SteelBolt(), kSteel, [](Node& node) -> ChainLink& { return Link::Make(node); });
  // The bolts shudder when an end tears loose.
  _boltsAnimator = root.Add<Animator>();
  _boltsAnimator->State("Idle");
  Clip rattle;
  for (RigidBody* bolt : {&StaticAnchor1(), &StaticAnchor2()}) {
    // The roll starts and ends at 0, so the bolt returns to Idle without a jump.
    rattle.Roll(bolt->GetNode(), {{0, 0}, {0.06f, -25}, {0.14f, 18}, {0.22f, -10}, {0.32f, 0}});
  }
  _boltsAnimator->State("Rattle", rattle).OnTrigger("rattle").Then("Idle");
}

void Chain::Create(Ref<Piece> piece1, Ref<Piece> piece2, Vec3 anchor1Pos, Vec3 anchor2Pos,
                   const std::vector<ChainLinkDef>& linkDefs, Action destroyCallback) {
  CreateLinks(anchor1Pos, anchor2Pos, linkDefs, std::move(destroyCallback));
  for (size_t index = 0; index < _links.size(); ++index) {
    // The cast holds because Build gave BuildAnchors a template that makes nothing but Link.
    Link& link = static_cast<Link&>(*_links[index]);
    link.SetHorizontal(linkDefs[index].type);
    link.GetCollider().SetEnabled(linkDefs[index].enabledCollisions);
  }
  if (_links.empty()) return;

  if (piece1) {
    _anchorObjects.emplace_back(piece1->GetNode());
    _anchor1 = piece1;
    _initialLink->Hide();
  }
  if (piece2) {
    _anchorObjects.emplace_back(piece2->GetNode());
    _anchor2 = piece2;
    _finalLink->Hide();
  }
  // A piece that stands in for an end link hides its bolt as well.
  StaticAnchor1().GetNode().SetActive(!piece1);
  StaticAnchor2().GetNode().SetActive(!piece2);

  if (_links.size() >= 2) {
    for (size_t index = 0; index < _links.size(); ++index) {
      // Neighbours are tied from both sides. With 3 links there are 6 joints: link 1 ties itself
      // to links 0 and 2, while links 0 and 2 each tie themselves to link 1 and to their own
      // anchor.
      RigidBody& previous = index == 0 ? EndBody(piece1, StaticAnchor1()) : _links[index - 1]->GetRigidBody();
      RigidBody& next =
          index + 1 == _links.size() ? EndBody(piece2, StaticAnchor2()) : _links[index + 1]->GetRigidBody();
      _links[index]->Attach(previous, next);
    }
    // The end links sit at the anchors, so their colliders go off whatever their records say. This
    // must follow the loop above that applies the records.
    _initialLink->GetCollider().SetEnabled(false);
    _finalLink->GetCollider().SetEnabled(false);
    for (const Ref<Piece>& piece : {piece1, piece2}) {
      if (piece) ClearOverlaps(*piece);
    }
  }
  _destroyEffect =
      std::make_unique<ChainDestructionEffect>(_links, _destroyDelay, [this] { DestroyLinksAndNotify(); });
}

void Chain::ClearOverlaps(Piece& piece) {
  const Ref<Collider> collider = piece.GetPiecePhysics().GetPieceCollider().GetCollider();
  if (!collider) return;
  // A third of the diagonal of the bounds is a little more than a ball's radius: bounds of 1 by 1
  // by 1 give 1.73 / 3 = 0.58, against a radius of 0.5.
  const float radius = glm::length(collider->WorldBounds().Size()) / 3;
  const auto overlapping =
      physics::OverlapSphere(piece.Position(), radius, {.layers = LayerBit(Layers::CHAIN_INT)});
  // They still meet the board: a link with no collider at all slips out through the floor or a wall when the
  // balls press on the chain.
  for (const Ref<ChainLink>& link : _links) {
    if (std::ranges::count(overlapping, Ref<Collider>(link->GetCollider())) > 0) {
      physics::IgnoreCollision(link->GetCollider(), *collider);
    }
  }
}

void Chain::RemoveAnchor(const Node& removedObject) {
  // Both ends are compared before either is cleared, so a piece that holds both ends lets go of
  // both in one call.
  const bool first = _anchor1 && &_anchor1->GetNode() == &removedObject;
  const bool second = _anchor2 && &_anchor2->GetNode() == &removedObject;
  if (!first && !second) return;
  for (const auto& [matches, anchor, link] :
       {std::tuple{first, &_anchor1, _initialLink}, std::tuple{second, &_anchor2, _finalLink}}) {
    if (!matches) continue;
    // The spark's place is asked of the piece, so this comes before the anchor is cleared.
    PlayBreakSparks((*anchor)->GetCenterForChainToConnect());
    *anchor = nullptr;
    // The entry stays in _links, so later loops have to expect a null there.
    if (link) link->GetNode().Destroy();
    SoundsSystem::Play(SoundIds::ChainBreak);
    _boltsAnimator->SetTrigger("rattle");
  }
  std::erase_if(_anchorObjects, [&](const Ref<Node>& node) { return !node || node.Get() == &removedObject; });
  // Bolts are not counted. A chain from a piece to a bolt breaks when that piece leaves; one
  // between two pieces hangs on from the second.
  if (_anchorObjects.empty()) StartBreaking();
}

void PieceLayerChain::RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2) {
  ChangeMaterial(piece1);
  ChangeMaterial(piece2);
  CreateChainFromAnchors(piece1, piece2);
}

void PieceLayerChain::ChangeMaterial(const Ref<Piece>& piece) {
  if (!piece || !piece->HasActiveLayer() || piece->ActiveLayer()->LayerType() != PieceLayerTypes::Merge)
    return;
  _ballMaterial = ball_materials::Chained(piece->GetPieceRenderer().PieceMaterial());
  piece->GetPieceRenderer().SetMaterial(_ballMaterial);
}

void PieceLayerChain::CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2) {
  const PieceLayerChainDef& def = Def();
  GetChain().Create(piece1, piece2, def.Anchor1Pos(), def.Anchor2Pos(), def.Links(),
                    [this] { DisableLayer(); });
  // With no stored links Create stops early, and there are no end links to tie the pieces to.
  if (!GetChain().InitialLink()) return;
  const auto hold = [](const Ref<Piece>& piece, const Ref<ChainLink>& link) {
    if (!piece) return;
    // The behaviour is optional: a piece without it keeps its freedom to turn.
    if (const auto limits = piece->GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>()) {
      limits->AttachAndLockAngularMotion(link->GetRigidBody());
    }
  };
  hold(piece1, GetChain().InitialLink());
  hold(piece2, GetChain().FinalLink());
}

void PieceLayerChain::RemoveAnchorFromChain(const Piece& removedPiece) {
  GetChain().RemoveAnchor(removedPiece.GetNode());
}
