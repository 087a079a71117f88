/*
 * Turns the walls of a level's definitions into nodes on the board and settles their layout
 * objects as they start. A plain wall stretches one shared beam to its length. Plain, breakable
 * and sticky groups destroy their own node in OnInit, and the helper maps a group's kind to its
 * name, segment definition and segment layer. The brick template first hands its position to its
 * bars, then goes too.
 */
#include "board/objects/walls/board_walls.h"

#include <fmt/format.h>

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "pieces/layers/blockers/bricks.h"
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"
#include "pieces/layers/walls/piece_layer_shrinking_wall.h"
#include "pieces/layers/walls/piece_layer_sticky_board_wall.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kBeamThickness = 0.24f;

// One unit long, from the origin along x.
Mesh BeamMesh() {
  return Mesh::Shared("Walls/Beam", [] {
    MeshBuilder beam;
    // The offset of 0.5 makes the box span x from 0 to 1, so scaling x lengthens the wall from its
    // start and leaves that start in place.
    beam.Paint(Color::Hex(0x5d5477), Color::Hex(0x8a82a3))
        .RoundedBox({1, kBeamThickness, 0.5f}, 0.06f, {{0.5f, 0, 0}});
    return beam.Build();
  });
}

}  // namespace

void BoardWall::Build(Node& root) {
  MeshRenderer::AddChild(root, "Beam", BeamMesh());
  root.Add<BoxCollider>(Vec3(1, kBeamThickness, 1)).SetCenter({0.5f, 0, 0});
  // At local x 1 the node follows the root's scale: with a _size of 3 it stands 3 units along the
  // wall.
  _end = root.AddChild("End").SetLocalPosition({1, 0, 0});
}

void BoardWall::OnInit() {
  const BoardWallDef& def = Definition<BoardWallDef>();
  Node& node = GetNode();
  // A wall with an id gets only a name here; its size and rotation are not applied.
  if (def._id != 0) {
    node.SetName(fmt::format("BoardWall_{}", def._id));
  } else {
    node.SetLocalEulerAngles({0, 0, def._rotation}).SetLocalScale({def._size, 1, 1});
    node.SetName(fmt::format("BoardWall_{}_{}", def._size, def._rotation));
  }
  node.SetTag(Tags::BORDER);
  // Recursive, so that the beam and the end node made in Build get the layer too.
  node.SetLayerRecursively(Layers::BORDER_INT);
}

Vec3 BoardWall::EndPosition() const { return _end->Position(); }

Vec3 BoardWall::LocalUp() const {
  const Ref<Node> parent = GetNode().Parent();
  // Undoing the parent's rotation leaves the wall's own turn: with the parent at 90 degrees and
  // the wall at 30 within it, the result is up turned by 30, not 120.
  return parent ? glm::inverse(parent->Rotation()) * GetNode().Up() : GetNode().Up();
}

void GenericBoardWallBuilder::Build(Node&) {}

void GenericBoardWallBuilder::OnInit() { GetNode().Destroy(); }

std::string DestructibleBoardWallBuilderHelper::GetBaseName() const {
  switch (_type) {
    case EDestructibleWallType::BoardWall: return "DestructibleBoardWallGroup_";
    case EDestructibleWallType::StickyWall: return "StickyBoardWallGroup_";
    case EDestructibleWallType::ShrinkingWall: return "ShrinkingWallGroup_";
  }
  return "";
}

bool DestructibleBoardWallBuilderHelper::HaveToDestroyOnInit() const {
  return _type == EDestructibleWallType::BoardWall || _type == EDestructibleWallType::StickyWall;
}

std::shared_ptr<PieceLayerDestructibleBoardWallDef>
DestructibleBoardWallBuilderHelper::GeneratePieceLayerDestructibleBoardWallDef() const {
  std::shared_ptr<PieceLayerDestructibleBoardWallDef> def;
  switch (_type) {
    case EDestructibleWallType::BoardWall:
      def = std::make_shared<PieceLayerDestructibleBoardWallDef>();
      break;
    case EDestructibleWallType::StickyWall: def = std::make_shared<PieceLayerStickyBoardWallDef>(); break;
    case EDestructibleWallType::ShrinkingWall: def = std::make_shared<PieceLayerShrinkingWallDef>(); break;
  }
  // def is still null here when _type matches no case.
  if (def) def->SetHealth(1);
  return def;
}

Ref<IDestructibleBoardWall> DestructibleBoardWallBuilderHelper::GetLayerAsInterface(
    const Piece& piece) const {
  const PieceLayers& layers = piece.GetPieceLayers();
  switch (_type) {
    case EDestructibleWallType::BoardWall: return layers.GetLayer<PieceLayerDestructibleBoardWall>();
    case EDestructibleWallType::StickyWall: return layers.GetLayer<PieceLayerStickyBoardWall>();
    case EDestructibleWallType::ShrinkingWall: return layers.GetLayer<PieceLayerShrinkingWall>();
  }
  return nullptr;
}

Vec3 DestructibleBoardWallBuilderHelper::GetSpawnPoint(const Piece& piece) const {
  const Ref<IDestructibleBoardWall> wall = GetLayerAsInterface(piece);
  // A piece without a segment layer of this kind gives the origin as well.
  return wall ? wall->EndPosition() : Vec3(0);
}

void DestructibleBoardWall::OnInit() {
  // The helper starts out as BoardWall, so it must take the definition's kind before it is asked
  // whether to destroy.
  _helper = DestructibleBoardWallBuilderHelper(Definition<DestructibleBoardWallDef>()._type);
  if (_helper.HaveToDestroyOnInit()) GetNode().Destroy();
}

void BricksBlockTemplate::OnInit() {
  const BricksTemplateDefinition& def = Definition<BricksTemplateDefinition>();
  for (const int id : def._pieceIds) {
    for (const Ref<Piece>& piece : GetPiecesManager().GameplayPieces()) {
      // Ids without a piece are passed over, and so are pieces whose bricks layer is not active.
      if (piece->Id() != id) continue;
      if (const auto bricks = piece->GetPieceLayers().GetActiveLayer<PieceLayerBricks>()) {
        bricks->SetExplosionOrigin(GetNode().Position());
      }
    }
  }
  GetNode().Destroy();
}
