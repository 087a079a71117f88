/*
 * Builds a wall piece that carries every segment of every shape, and on enabling picks the one its
 * definition names by type and index. That choice settles the renderer, the collider, the end node
 * and the point where a chain connects, which the other methods then read. The triggers lead to
 * TakeDamage, which lowers the definition's health first and then has the renderer break the parts
 * above it. The templated base is shared by the plain and the sticky wall, and the plain wall's
 * own methods at the end add the darkening and the sounds.
 */
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"

#include <fmt/format.h>

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "pieces/layers/walls/piece_layer_sticky_board_wall.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_physics.h"

namespace {

using namespace board_wall_art;

// Each candidate pairs a mesh with the shards made for the same variant, so that whichever look
// the part takes, it breaks into matching pieces.
Ref<PieceLayerLifePartBase> AddLife(Node& parent, Look look, const WallShape& shape, int segment,
                                    bool exterior, int life) {
  PieceLayerWallLifePart::Candidates looks;
  for (int variant = 0; variant < kVariants; ++variant) {
    looks.push_back({Life(look, shape, segment, exterior, life, variant),
                     LifeShatter(look, shape, segment, exterior, life, variant)});
  }
  PieceLayerWallLifePart& part = PieceLayerWallLifePart::AddChild(parent, std::move(looks), WallMaterial());
  part.GetNode().SetName(fmt::format("{}Life{}", exterior ? "Exterior" : "Interior", life));
  return part;
}

PieceLayerBoardWallRenderer::DestructibleWallSideInfo AddSide(Node& parent, Look look, const WallShape& shape,
                                                              int segment, bool exterior) {
  return {AddLife(parent, look, shape, segment, exterior, 1),
          AddLife(parent, look, shape, segment, exterior, 2),
          AddLife(parent, look, shape, segment, exterior, 3)};
}

// A straight segment that is turned fills its joints with these.
void AddComplements(Node& parent, Look look, PieceLayerBoardWallRenderer& renderer) {
  // The outer index is the life and the order within is the turn, as Init expects: turn 2 of the
  // first life lands in levels[0][1] and is looked up as n - 1 = 1.
  std::vector<Ref<PieceLayerLifePartBase>> levels[2];
  for (int life = 1; life <= 2; ++life) {
    for (int rotation = 1; rotation <= 2; ++rotation) {
      PieceLayerLifePart& part = PieceLayerLifePart::AddChild(
          parent, Complement(look, rotation, life), WallMaterial(), ComplementShatter(look, rotation, life));
      part.GetNode().SetName(fmt::format("Complement{}_{}", rotation, life));
      part.Enable(false);
      levels[life - 1].push_back(part);
    }
  }
  renderer.SetComplements(std::move(levels[0]), std::move(levels[1]));
}

}  // namespace

// With a collider on one side only, that one serves whatever the flags say. With both, the choice
// follows the side whose lives are shown: one flag set gives the exterior, none or both the
// interior.
Ref<Collider> PieceLayerBoardWallColliderSelector::GetCollider(bool revertVisuals, bool invertedCurve) const {
  if (!_interiorCollider) return _exteriorCollider;
  if (!_exteriorCollider) return _interiorCollider;
  return revertVisuals != invertedCurve ? _exteriorCollider : _interiorCollider;
}

template <class TDef>
template <class R>
void PieceLayerDestructibleBoardWallBase<TDef>::BuildShapes(Node& root, Look look) {
  // The layer type is a virtual of the definition, so a default one is made just to ask it. The
  // tag then goes on every collider made below, including the shared straight one.
  const bool sticky = TDef().LayerType() == PieceLayerTypes::StickyBoardWall;
  const auto addCollider = [&](Node& parent, std::shared_ptr<const CollisionMesh> mesh) -> Ref<Collider> {
    MeshCollider& collider = this->template AddCollider<MeshCollider>(parent, std::move(mesh));
    if (sticky) collider.GetNode().SetTag(Tags::STICKY_BOARD_WALL);
    return collider;
  };

  for (const WallShape& shape : Shapes()) {
    Node& shapeNode = root.AddChild(fmt::format("Shape{}", int(shape.type)));
    // The candidates are kept in the order of Shapes(), but are looked up by type, so that order
    // matters only for the default renderer set at the end.
    PieceLayerDestructibleBoardWallCandidate candidate{shape.type};
    candidate._end = shapeNode.AddChild("End").SetLocalPosition(End(shape));
    for (int segment = 0; segment < shape.segments; ++segment) {
      Node& segmentNode = shapeNode.AddChild(fmt::format("Segment{}", segment));
      Node& lookNode = segmentNode.AddChild("Renderer");
      R& renderer = lookNode.template Add<R>();
      // A single core serves both sides, while the lives are made for each, since the side to show
      // is known only when the layer is enabled.
      renderer.SetMainRenderer(
          MeshRenderer::AddChild(lookNode, "Core", Core(look, shape, segment, false), WallMaterial()));
      renderer.SetSides(AddSide(lookNode, look, shape, segment, false),
                        AddSide(lookNode, look, shape, segment, true));
      if (shape.type == EDestructibleBoardWallAssetType::Straight) AddComplements(lookNode, look, renderer);
      renderer.GenerateRendererMaterialPropertyBlocks();
      // The look stays inactive until its segment is chosen; otherwise the segments of all shapes
      // would show on top of each other.
      lookNode.SetActive(false);

      const Ref<Collider> interior = addCollider(segmentNode, SideCollider(shape, segment, false));
      const Ref<Collider> exterior = addCollider(segmentNode, SideCollider(shape, segment, true));
      auto& selector = segmentNode.Add<PieceLayerBoardWallColliderSelector>(interior, exterior);

      Node& chainPoint =
          segmentNode.AddChild("ChainConnectionPoint").SetLocalPosition(SegmentMiddle(shape, segment));
      // Kinematic, so that a chain joined to it cannot pull it out of the wall. It is inactive
      // until GetRigidBodyForChainConnect hands it out.
      RigidBody& body = chainPoint.Add<RigidBody>();
      body.SetKinematic(true);
      chainPoint.SetActive(false);

      candidate._segments.push_back(segmentNode.Add<BoardWallSegment>(renderer, selector, body));
    }
    _candidates.push_back(std::move(candidate));
  }
  _straightColliderWithComplement = addCollider(root, StraightColliderWithComplement());
  // A stand-by until OnEnableLayer puts the chosen segment's renderer here. It takes the first
  // shape's segment 0, so there must be at least one shape with a segment.
  this->_pieceLayerRenderer = _candidates.front().GetDivision(0).Renderer();
}

// Gives null for a type that has no shape, and for an index outside 0 to segments - 1: a shape of
// 4 segments accepts 0 to 3. The callers decide whether that is an error.
template <class TDef>
BoardWallSegment* PieceLayerDestructibleBoardWallBase<TDef>::FindSegment(const TDef& definition) const {
  const auto candidate =
      std::ranges::find(_candidates, definition.Type(), &PieceLayerDestructibleBoardWallCandidate::_type);
  if (candidate == _candidates.end() || definition.Index() < 0 ||
      definition.Index() >= std::ssize(candidate->_segments)) {
    return nullptr;
  }
  return &candidate->GetDivision(definition.Index());
}

// Throws before anything is changed when the definition names no segment. Health above 3 is cut in
// the definition itself: with 5 lives left in it, the first hits would take lives that no part
// stands for, and nothing would break. The sides, lives and tint are left to the renderer's own
// Init, which the derived layer calls afterwards.
template <class TDef>
void PieceLayerDestructibleBoardWallBase<TDef>::OnEnableLayer(TDef& definition) {
  const auto candidate =
      std::ranges::find(_candidates, definition.Type(), &PieceLayerDestructibleBoardWallCandidate::_type);
  BoardWallSegment* segment = FindSegment(definition);
  if (!segment) {
    throw std::invalid_argument(
        fmt::format("a wall has no segment {} of the shape {}", definition.Index(), int(definition.Type())));
  }
  // The art has three lives.
  if (definition.Health() > kLives) definition.SetHealth(kLives);
  // FindSegment has found a segment by now, which also proves that the candidate is not the end
  // iterator.
  _end = candidate->End();
  this->_pieceLayerRenderer = segment->Renderer();
  // A turned straight segment fills its joints, so it needs the longer collider that reaches into
  // them. That one is shared, and the side flags play no part in its choice.
  const Ref<Collider> collider =
      definition.StraightWallWithRotation() > 0
          ? _straightColliderWithComplement
          : segment->ColliderSelector()->GetCollider(definition.RevertVisuals(), definition.InvertCurve());
  _chainConnectionPoint = segment->ChainConnectionPoint();

  // Walls are as long as their shapes, whatever number their piece has.
  this->template Stack<PiecePropertyScale>(1.f, this->PieceNode());
  this->StackRendererAndCollider(*collider);
  this->template Stack<PiecePropertyKinematic>(this->Physics());
}

template <class TDef>
void PieceLayerDestructibleBoardWallBase<TDef>::RegisterTriggers() {
  using enum TriggerTypes;
  // All five do the same: the damage that comes with the trigger is handed on, and the cause makes
  // no difference.
  for (TriggerTypes type : {MergeNearby, Active, Explosion, BoosterHammer, BoosterLineBlast}) {
    this->RegisterTrigger(type, [this](TriggerArgs args) { TakeDamage(args.damage); });
  }
}

// `health` is what is left after the hit. The parts are shattered while the layer is still
// enabled, and the layer is disabled only once no life remains; the sound plays in either case.
template <class TDef>
void PieceLayerDestructibleBoardWallBase<TDef>::TakeDamage(PieceLayerBoardWallRenderer& renderer, int health,
                                                           std::string_view soundId) {
  renderer.Hit(health, _explosionForce, _explosionUpwardsPositionModifier, _timeBeforeShrink, _shrinkTime,
               this->GetNode().Rotation());
  if (health <= 0) this->DisableLayer();
  SoundsSystem::Play(soundId);
}

// In world space, so the piece's own turn is already in it. Before the layer has been enabled no
// end is chosen, and the answer is the wall's own position.
template <class TDef>
Vec3 PieceLayerDestructibleBoardWallBase<TDef>::EndPosition() const {
  return _end ? _end->Position() : this->GetNode().Position();
}

// Takes the board's rotation out of a world direction. With the board turned 90 degrees about z
// and the wall unturned on it, the wall's up is (-1, 0, 0) in the world and comes back as (0, 1,
// 0). Without a parent the direction is returned as it is.
template <class TDef>
Vec3 PieceLayerDestructibleBoardWallBase<TDef>::InBoard(Vec3 direction) const {
  const Ref<Node> board = this->PieceNode().Parent();
  return board ? glm::inverse(board->Rotation()) * direction : direction;
}

template <class TDef>
Vec3 PieceLayerDestructibleBoardWallBase<TDef>::LocalUp() const {
  return InBoard(this->GetNode().Up());
}

template <class TDef>
Vec3 PieceLayerDestructibleBoardWallBase<TDef>::LocalRight() const {
  return InBoard(this->GetNode().Right());
}

// Also answers before the layer is enabled, by looking the segment up from the definition. Being
// const, it does not keep what it finds; with no segment at all it falls back to the layer's
// position.
template <class TDef>
Vec3 PieceLayerDestructibleBoardWallBase<TDef>::GetCenterForChainToConnect(const TDef& definition) const {
  Ref<RigidBody> point = _chainConnectionPoint;
  if (!point) {
    if (const BoardWallSegment* segment = FindSegment(definition)) point = segment->ChainConnectionPoint();
  }
  return point ? point->GetNode().Position() : this->Position();
}

// Unlike the query above, this changes the wall: it remembers the point, moves it and activates
// it. A definition without a segment yields null, which the caller must expect.
template <class TDef>
Ref<RigidBody> PieceLayerDestructibleBoardWallBase<TDef>::GetRigidBodyForChainConnect(
    const TDef& definition) {
  if (!_chainConnectionPoint) {
    if (const BoardWallSegment* segment = FindSegment(definition))
      _chainConnectionPoint = segment->ChainConnectionPoint();
  }
  if (!_chainConnectionPoint) return nullptr;
  Node& point = _chainConnectionPoint->GetNode();
  // Keeping the world transform leaves the point at the segment's middle although its parent is
  // now the layer's node.
  point.SetParent(this->GetNode(), Keep::World);
  point.SetActive(true);
  return _chainConnectionPoint;
}

// The template bodies are in this source file, so each definition type used elsewhere has to be
// instantiated here, or linking fails. BuildShapes needs lines of its own, because instantiating a
// class does not instantiate its member templates.
template class PieceLayerDestructibleBoardWallBase<PieceLayerDestructibleBoardWallDef>;
template class PieceLayerDestructibleBoardWallBase<PieceLayerStickyBoardWallDef>;
template void PieceLayerDestructibleBoardWallBase<PieceLayerDestructibleBoardWallDef>::BuildShapes<
    PieceLayerDestructibleBoardWallRenderer>(Node&, Look);
template void PieceLayerDestructibleBoardWallBase<PieceLayerStickyBoardWallDef>::BuildShapes<
    PieceLayerBoardWallRenderer>(Node&, Look);

void PieceLayerDestructibleBoardWall::Build(Node& root) {
  BuildShapes<PieceLayerDestructibleBoardWallRenderer>(root, Look::Hedge);
}

// The base must run first: it picks the segment's renderer, which is cast here, and limits the
// health, which Init reads.
void PieceLayerDestructibleBoardWall::OnEnableLayer() {
  PieceLayerDestructibleBoardWallBase::OnEnableLayer(Def());
  _pieceLayerDestructibleBoardWallRenderer =
      _pieceLayerRenderer.As<PieceLayerDestructibleBoardWallRenderer>();
  const PieceLayerDestructibleBoardWallDef& def = Def();
  // Pieces with an even id are dark, so id 4 is dark and id 5 light, and walls with consecutive
  // ids alternate.
  _pieceLayerDestructibleBoardWallRenderer->Init(def.Health(), GetPiece().Id() % 2 == 0,
                                                 def.StraightWallWithRotation(), def.RevertVisuals(),
                                                 def.InvertCurve());
}

// SetHealth stops at 0, so 2 lives and a damage of 5 leave 0, and the renderer is never given a
// negative health. With 3 lives and a damage of 2, one is left and the upper two parts break
// together.
void PieceLayerDestructibleBoardWall::TakeDamage(int damage) {
  PieceLayerDestructibleBoardWallDef& def = Def();
  // A further trigger may arrive after the last life is gone; it must not disable the layer or
  // play the sound again.
  if (def.Health() <= 0) return;
  def.SetHealth(def.Health() - damage);
  const int health = def.Health();
  // Has to precede the hit below, which breaks the lowest part when the health is 0; its shards
  // must have their tint by then.
  _pieceLayerDestructibleBoardWallRenderer->BeforeHit(health);
  PieceLayerDestructibleBoardWallBase::TakeDamage(*_pieceLayerDestructibleBoardWallRenderer, health,
                                                  SoundIds::WallTakeDamage(health));
}

Vec3 PieceLayerDestructibleBoardWall::GetCenterForChainToConnect() const {
  return PieceLayerDestructibleBoardWallBase::GetCenterForChainToConnect(Def());
}

Ref<RigidBody> PieceLayerDestructibleBoardWall::GetRigidBodyForChainConnect() {
  return PieceLayerDestructibleBoardWallBase::GetRigidBodyForChainConnect(Def());
}
