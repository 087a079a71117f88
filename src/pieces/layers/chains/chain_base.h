#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/render/mesh.h"
#include "pieces/layers/chains/chain_link.h"
#include "pieces/layers/piece_layer.h"

class ParticleSystem;
class Piece;

// What the definitions of both kinds of chain store: the two ends and the links, first end first. An id of -1
// is a fixed point.
class PieceLayerChainDefBase : public PieceLayerDef {
 public:
  int Anchor1Id() const { return _anchor1Id; }
  void SetAnchor1Id(int id) { _anchor1Id = id; }
  int Anchor2Id() const { return _anchor2Id; }
  void SetAnchor2Id(int id) { _anchor2Id = id; }
  Vec3 Anchor1Pos() const { return _anchor1Pos; }
  void SetAnchor1Pos(Vec3 position) { _anchor1Pos = position; }
  Vec3 Anchor2Pos() const { return _anchor2Pos; }
  void SetAnchor2Pos(Vec3 position) { _anchor2Pos = position; }
  const std::vector<ChainLinkDef>& Links() const { return _linkDefs; }
  void SetLinks(std::vector<ChainLinkDef> links) { _linkDefs = std::move(links); }

  // The kind's name and the number of links, such as "Chain_8".
  std::string GetName() const override;
  bool IsOK() const override { return !_linkDefs.empty(); }
  void Fields(Archive& archive) override;

 private:
  int _anchor1Id = -1;
  int _anchor2Id = -1;
  Vec3 _anchor1Pos{0};
  Vec3 _anchor2Pos{0};
  std::vector<ChainLinkDef> _linkDefs;
};

// The breaking of a chain: the links are torn, and after a while they fade and go, and the layer hears of it.
// It runs on the chain, which owns it, and works on the chain's own list of links.
class ChainDestructionEffect {
 public:
  ChainDestructionEffect(std::vector<Ref<ChainLink>>& links, float destroyDelay, Action destroyCallback)
      : _destroyCallback(std::move(destroyCallback)), _destroyDelay(destroyDelay), _links(links) {}
  virtual ~ChainDestructionEffect() = default;

  Task<> DestroyRoutine();

 protected:
  // About half of the links, by even odds, tear loose.
  virtual void Tear();
  std::vector<Ref<ChainLink>>& Links() const { return _links; }

 private:
  Action _destroyCallback;
  float _destroyDelay;
  std::vector<Ref<ChainLink>>& _links;
};

// The ends, links and breaking that both kinds of chain share. Each end is held by an anchor piece or by a
// fixed bolt; the links are children of the chain, placed in the world by their records.
class ChainBase : public Component {
 public:
  const std::vector<Ref<ChainLink>>& Links() const { return _links; }
  Ref<ChainLink> InitialLink() const { return _initialLink; }
  Ref<ChainLink> FinalLink() const { return _finalLink; }
  // The anchor pieces' chain points, or the bolts'.
  Vec3 Anchor1Pos() const;
  Vec3 Anchor2Pos() const;
  Ref<Piece> Anchor1() const { return _anchor1; }
  Ref<Piece> Anchor2() const { return _anchor2; }
  bool IsBreaking() const { return _breaking; }
  // One record for each link, in order.
  std::vector<ChainLinkDef> GetLinkDefs() const;
  // Without the effect: the anchors are let go and the links go at once.
  virtual void DestroyChain();

 protected:
  using LinkTemplate = ChainLink& (*)(Node& node);

  // The bolts, the spark of a break, and what each link is made from.
  void BuildAnchors(Node& root, Mesh bolt, Color spark, LinkTemplate linkTemplate);
  // Places the bolts, and makes a link for each record.
  void CreateLinks(Vec3 anchor1Pos, Vec3 anchor2Pos, const std::vector<ChainLinkDef>& linkDefs,
                   Action destroyCallback);
  RigidBody& EndBody(const Ref<Piece>& anchor, RigidBody& bolt) const;
  RigidBody& StaticAnchor1() const { return *_staticAnchor1; }
  RigidBody& StaticAnchor2() const { return *_staticAnchor2; }
  void SetBoltsActive(bool active);

  // Runs the effect, once.
  void StartBreaking();
  // Forgets the effect and destroys the links at once, last first.
  void DestroyLinks();
  void PlayBreakSparks(Vec3 position);
  // Destroys the links, then calls the layer back.
  void DestroyLinksAndNotify();

  float _destroyDelay = 1.5f;
  std::vector<Ref<ChainLink>> _links;
  std::vector<Ref<Node>> _anchorObjects;
  Ref<ChainLink> _initialLink;
  Ref<ChainLink> _finalLink;
  Ref<Piece> _anchor1;
  Ref<Piece> _anchor2;
  Action _destroyCallback;
  std::unique_ptr<ChainDestructionEffect> _destroyEffect;

 private:
  LinkTemplate _link1Template = nullptr;
  Ref<RigidBody> _staticAnchor1;
  Ref<RigidBody> _staticAnchor2;
  Ref<ParticleSystem> _sparks;
  bool _breaking = false;
};

// What the layers of both kinds of chain share. Nothing hits a chain: it goes when the pieces it holds
// have left, as its kind decides.
class ChainPieceLayer : public PieceLayer {
 protected:
  // For Build: the chain's node, made by the kind's own Build(Node&).
  template <class Kind>
  Kind& BuildChain(Node& root) {
    Node& node = root.AddChild("Chain");
    Kind& chain = node.Add<Kind>();
    chain.Build(node);
    _chain = chain;
    return chain;
  }
  ChainBase& BaseChain() const { return *_chain; }

  void OnEnableLayer() override;
  void OnDisableLayer() override;

 private:
  Ref<ChainBase> _chain;
};
