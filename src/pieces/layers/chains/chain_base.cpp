/*
 * Holds what both kinds of chain do alike: it makes the two bolts, turns stored records into link
 * nodes, and takes the links away again, at once or through a timed effect. BuildAnchors has to
 * run before CreateLinks, which uses the bolts and the link template stored there. A break goes
 * from StartBreaking to the effect's DestroyRoutine, then through its callback to
 * DestroyLinksAndNotify and on to the layer. The effect works on the chain's own list, whose
 * entries may turn null, so the loops test a link before they use it.
 */
#include "pieces/layers/chains/chain_base.h"

#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_properties.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr float kTearOdds = 0.5f;

}  // namespace

std::string PieceLayerChainDefBase::GetName() const {
  return PieceLayerDef::GetName() + std::to_string(_linkDefs.size());
}

void PieceLayerChainDefBase::Fields(Archive& archive) {
  archive("_anchor1Id", _anchor1Id);
  archive("_anchor2Id", _anchor2Id);
  archive("_anchor1Pos", _anchor1Pos);
  archive("_anchor2Pos", _anchor2Pos);
  archive("_linkDefs", _linkDefs);
}

Task<> ChainDestructionEffect::DestroyRoutine() {
  Tear();
  // A body at rest may sleep on in mid-air after its joints are gone, so torn and untorn links
  // alike are woken.
  for (const Ref<ChainLink>& link : _links) {
    if (link) link->GetRigidBody().WakeUp();
  }
  co_await Seconds(_destroyDelay);
  // The links go only with the chain, which stops this first.
  SubscriptionGroup listening;
  std::vector<AnyTask> fades;
  for (const Ref<ChainLink>& link : _links) {
    if (!link) continue;
    const Completion<> faded;
    // Subscribed before Disappear, so that no fade can end unheard.
    listening.Add(link->Faded.Subscribe([faded] { faded.Complete(); }));
    fades.push_back(faded);
    link->Disappear();
  }
  co_await WhenAll(std::move(fades));
  // The chain may forget this effect inside the call.
  const Action callback = _destroyCallback;
  CallIfSet(callback);
}

void ChainDestructionEffect::Tear() {
  for (const Ref<ChainLink>& link : _links) {
    // A draw of 0.3 tears the link, 0.5 does not. The draw comes first, so a missing link uses up
    // a number too.
    if (rng::Value() < kTearOdds && link) link->BreakJointsAndExplode();
  }
}

Vec3 ChainBase::Anchor1Pos() const {
  return _anchor1 ? _anchor1->GetCenterForChainToConnect() : _staticAnchor1->GetNode().Position();
}

Vec3 ChainBase::Anchor2Pos() const {
  return _anchor2 ? _anchor2->GetCenterForChainToConnect() : _staticAnchor2->GetNode().Position();
}

std::vector<ChainLinkDef> ChainBase::GetLinkDefs() const {
  std::vector<ChainLinkDef> defs;
  for (const Ref<ChainLink>& link : _links) {
    // Links already destroyed are left out: 8 links of which one is gone give 7 records.
    if (link) defs.push_back(link->CreateLinkDef());
  }
  return defs;
}

void ChainBase::BuildAnchors(Node& root, Mesh bolt, Color spark, LinkTemplate linkTemplate) {
  _link1Template = linkTemplate;
  for (Ref<RigidBody>* anchor : {&_staticAnchor1, &_staticAnchor2}) {
    Node& node = root.AddChild(anchor == &_staticAnchor1 ? "StaticAnchor1" : "StaticAnchor2");
    MeshRenderer::AddChild(node, "Bolt", bolt);
    *anchor = node.Add<RigidBody>();
    (*anchor)->SetKinematic(true);
  }
  _sparks = blocker_effects::AddPuff(root, "particles/spark", {spark, Color::White()});
}

void ChainBase::CreateLinks(Vec3 anchor1Pos, Vec3 anchor2Pos, const std::vector<ChainLinkDef>& linkDefs,
                            Action destroyCallback) {
  // A pooled chain may come back with the links of its last use.
  DestroyLinks();
  _anchorObjects.clear();
  _anchor1 = nullptr;
  _anchor2 = nullptr;
  // The links take their size from the world, whatever the piece's scale.
  GetNode().SetWorldScale(Vec3(1));
  _staticAnchor1->GetNode().SetPosition(anchor1Pos);
  _staticAnchor2->GetNode().SetPosition(anchor2Pos);
  // Both bolts are shown here; the kind's Create then hides one whose end is held by a piece.
  SetBoltsActive(true);
  _destroyCallback = std::move(destroyCallback);
  _breaking = false;
  for (size_t index = 0; index < linkDefs.size(); ++index) {
    Node& node = GetNode().AddChild("Link_" + std::to_string(index));
    ChainLink& link = _link1Template(node);
    link.PlaceAt(linkDefs[index]);
    _links.emplace_back(link);
  }
  // Without records both ends stay null, which a caller can test. A single link is both the first
  // and the last.
  if (_links.empty()) return;
  _initialLink = _links.front();
  _finalLink = _links.back();
}

RigidBody& ChainBase::EndBody(const Ref<Piece>& anchor, RigidBody& bolt) const {
  if (anchor) {
    if (const Ref<RigidBody> body = anchor->PrepareForChainToConnect()) return *body;
  }
  return bolt;
}

void ChainBase::SetBoltsActive(bool active) {
  _staticAnchor1->GetNode().SetActive(active);
  _staticAnchor2->GetNode().SetActive(active);
}

void ChainBase::StartBreaking() {
  // The flag stays set until DestroyLinks, so an anchor that leaves during the break does not
  // start a second one.
  if (_breaking || !_destroyEffect) return;
  _breaking = true;
  Start(_destroyEffect->DestroyRoutine());
}

void ChainBase::DestroyLinks() {
  // The routine walks _links, so it is stopped before the list is emptied.
  StopTasks();
  _breaking = false;
  for (auto link = _links.rbegin(); link != _links.rend(); ++link) {
    if (*link) (*link)->GetNode().Destroy();
  }
  _links.clear();
  _initialLink = nullptr;
  _finalLink = nullptr;
}

// The layer calls this as it is disabled, so _destroyCallback is not called, which would only ask
// the layer to go again.
void ChainBase::DestroyChain() {
  _destroyEffect.reset();
  _anchorObjects.clear();
  _anchor1 = nullptr;
  _anchor2 = nullptr;
  DestroyLinks();
}

void ChainBase::DestroyLinksAndNotify() {
  DestroyLinks();
  CallIfSet(_destroyCallback);
}

void ChainBase::PlayBreakSparks(Vec3 position) {
  _sparks->GetNode().SetPosition(position);
  _sparks->Play();
}

void ChainPieceLayer::OnEnableLayer() {
  GetPieceRenderer().GetTrailRenderer().SetEnabled(false);
  Stack<PiecePropertyKinematic>(Physics());
}

void ChainPieceLayer::OnDisableLayer() {
  _chain->DestroyChain();
  GetPieceRenderer().GetTrailRenderer().SetEnabled(true);
}
