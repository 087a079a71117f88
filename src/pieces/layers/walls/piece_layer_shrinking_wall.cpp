/*
 * Draws and runs one segment of a shrinking wall: a strip one unit long, which the piece's y scale
 * stretches to the segment's length. Enabling the layer clears the owner, so Init has to come
 * after it to tie the segment to its wall, and hammer hits are then passed to that wall. Shrink,
 * Move and MoveWallEnd each start a task that works frame by frame over the same _removedAnimTime,
 * so segments and end marker can move in step.
 */
#include "pieces/layers/walls/piece_layer_shrinking_wall.h"

#include "board/objects/walls/shrinking_wall.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kWidth = 0.42f;

// From y = 0 to 1, which the shader reads as the way along the segment.
Mesh TapeMesh() {
  return Mesh::Shared("Walls/Tape", [] {
    MeshBuilder tape;
    tape.Paint(Color::Hex(0xffcf33)).Box({kWidth, 1, 0.16f}, {{0, 0.5f, 0}});
    // The stripe is 0.02 deeper than the tape and so stands 0.01 proud of each face, which keeps
    // the two from sharing a surface.
    tape.Paint(Color::Hex(0xfff6e5)).Box({0.05f, 1, 0.18f}, {{-kWidth / 2 + 0.02f, 0.5f, 0}});
    return tape.Build();
  });
}

}  // namespace

void PieceLayerShrinkingWallRenderer::Build(Node& node) {
  SetMainRenderer(MeshRenderer::AddChild(
      node, "Tape", TapeMesh(), Material::Shared("Walls/Tape", [] { return Material("shrinking_wall"); })));
}

void PieceLayerShrinkingWallRenderer::SetLength(float length) {
  for (const Ref<Renderer>& renderer : Renderers()) {
    if (!renderer) continue;
    // Tiling by the length offsets the stretch of the mesh: at length 3 the pattern repeats three
    // times.
    renderer->Values().SetVector(MainTex, {1, length, 0, 0});
    // Length 5 gives 0.95, length 10 gives 1.
    renderer->Values().SetFloat(EndThreshold, length * 0.01f + 0.9f);
  }
}

void PieceLayerShrinkingWall::Build(Node& root) {
  AddRenderer<PieceLayerShrinkingWallRenderer>(root);
  _collider = AddCollider<BoxCollider>(root, Vec3(kWidth, 1, 1));
  _collider->SetCenter({0, 0.5f, 0});
  // At y = 1 in the piece's own space the node stays at the far end whatever the y scale, so
  // EndPosition needs no length.
  _end = root.AddChild("End").SetLocalPosition({0, 1, 0});
}

void PieceLayerShrinkingWall::RegisterTriggers() {
  RegisterTrigger(TriggerTypes::BoosterHammer, [this] {
    if (_owner) _owner->OnAffectedByHammer();
  });
}

void PieceLayerShrinkingWall::OnEnableLayer() {
  // A reused layer must not send hammer hits to its last wall; until Init the trigger does
  // nothing.
  _owner = nullptr;
  StackRendererAndCollider(*_collider);
  Stack<PiecePropertyKinematic>(Physics());
}

void PieceLayerShrinkingWall::Init(ShrinkingWall& owner, float length) {
  _owner = owner;
  Renderer()->SetLength(length);
}

Vec3 PieceLayerShrinkingWall::EndPosition() const { return _end->Position(); }

// Undoes the board's rotation. On a board turned 90 degrees counter-clockwise about z, world up
// (0, 1, 0) becomes (1, 0, 0). Without a parent the direction is returned as it is.
Vec3 PieceLayerShrinkingWall::InBoard(Vec3 direction) const {
  const Ref<Node> board = PieceNode().Parent();
  return board ? glm::inverse(board->Rotation()) * direction : direction;
}

Vec3 PieceLayerShrinkingWall::LocalUp() const { return InBoard(PieceNode().Up()); }
Vec3 PieceLayerShrinkingWall::LocalRight() const { return InBoard(PieceNode().Right()); }

void PieceLayerShrinkingWall::Shrink(Action onFinished) { Start(Shrinking(std::move(onFinished))); }
void PieceLayerShrinkingWall::Move() { Start(Moving()); }
void PieceLayerShrinkingWall::MoveWallEnd(Ref<Node> wallEndTransform) {
  Start(MovingWallEnd(wallEndTransform));
}

Task<> PieceLayerShrinkingWall::Shrinking(Action onFinished) {
  SetActing("Shrinking");  // The level waits for it.
  Node& piece = PieceNode();
  const Vec3 initial = piece.LocalScale();
  for (float timer = 0; timer < _removedAnimTime; timer += frame::Delta()) {
    // The curve is read backwards, from 1 to 0. Halfway through, a is 0.5, so a segment of length
    // 4 is drawn at length 2.
    const float a = _removedCurve.Evaluate(1 - timer / _removedAnimTime);
    piece.SetLocalScale({initial.x, a * initial.y, initial.z});
    Renderer()->SetLength(a * initial.y);
    co_await NextFrame();
  }
  piece.SetLocalScale(Vec3(0));
  // The callback runs before the layer is disabled, so it still finds the segment enabled.
  CallIfSet(onFinished);
  DisableLayer();
}

Task<> PieceLayerShrinkingWall::Moving() {
  Node& piece = PieceNode();
  const Vec3 start = piece.LocalPosition();
  // LocalUp is in the parent's space, as LocalPosition is, so the two can be combined even on a
  // turned board.
  const Vec3 end = start - LocalUp() * piece.LocalScale().y;
  for (float timer = 0; timer < _removedAnimTime; timer += frame::Delta()) {
    const float t = math::Clamp(1 - _removedCurve.Evaluate(1 - timer / _removedAnimTime), 0.f, 1.f);
    piece.SetLocalPosition(math::Lerp(start, end, t));
    co_await NextFrame();
  }
  piece.SetLocalPosition(end);
}

Task<> PieceLayerShrinkingWall::MovingWallEnd(Ref<Node> wallEndTransform) {
  for (float timer = 0;; timer += frame::Delta()) {
    // Placing the marker comes before the time check, so it is placed once more after the time is
    // up.
    if (wallEndTransform) wallEndTransform->SetPosition(EndPosition());
    if (timer >= _removedAnimTime) break;
    co_await NextFrame();
  }
}
