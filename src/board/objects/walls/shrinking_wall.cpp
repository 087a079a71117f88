/*
 * Runs a shrinking wall: a reel that shows the wanted ball, and a row of segment pieces that it
 * reels in one by one. A swallowed ball goes through the renderer's animation to the shared ball
 * eater logic, while a hammer blow advances that logic directly. Segment removals pass through
 * RemoveMember, which runs one at a time and queues the rest. When the last segment is in, the
 * reel plays its death clip, whose end destroys the node. Build must run before OnInit, which uses
 * the nodes it makes.
 */
#include "board/objects/walls/shrinking_wall.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "pieces/layers/walls/piece_layer_shrinking_wall.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/ball_materials.h"

namespace {

constexpr float kReelRadius = 0.62f;
// The reel stands in no ball's way, so it lies wholly behind the balls' plane: a ball that rolls over it
// keeps its number in sight.
constexpr Vec3 kReelPlace{0, -kReelRadius + 0.05f, 0.4f};
constexpr float kVfxSeconds = 1;

Mesh ReelMesh() {
  return Mesh::Shared("Walls/Reel", [] {
    MeshBuilder reel;
    reel.Segments(28).Paint(Color::Hex(0xd93a58), Color::Hex(0xff4d6d));
    // The quarter turn about x lays the cylinder's axis along z, so that its flat face looks
    // towards the player.
    reel.RoundedCylinder(kReelRadius, 0.4f, 0.12f, {Vec3(0), {90, 0, 0}});
    reel.Paint(Color::Hex(0x2b2150)).RoundedBox({0.5f, 0.12f, 0.3f}, 0.05f, {{0, kReelRadius - 0.02f, 0}});
    // The crank lies on the face, in the band between the window and the rim, so that a reel against a wall
    // keeps all of itself inside the board.
    reel.Paint(Color::Hex(0xdfe6f5))
        .Sphere(0.07f, {{0.4f, -0.4f, -0.22f}})
        .Rod({0.4f, -0.4f, -0.24f}, {0.15f, -0.5f, -0.24f}, 0.045f);
    reel.Paint(Color::Hex(0xffcf33)).Sphere(0.09f, {{0.13f, -0.5f, -0.28f}});
    return reel.Build();
  });
}

Mesh RingMesh() {
  return Mesh::Shared("Walls/ReelWindow", [] {
    return MeshBuilder()
        .Segments(28)
        .Paint(Color::White())
        .Torus(0.4f, 0.06f, {{0, 0, -0.21f}, {90, 0, 0}})
        .Build();
  });
}

Mesh HookMesh() {
  return Mesh::Shared("Walls/TapeHook", [] {
    MeshBuilder hook;
    hook.Paint(Color::Hex(0x74829f), Color::Hex(0xdfe6f5));
    hook.RoundedBox({0.56f, 0.1f, 0.3f}, 0.03f, {{0, 0.02f, 0}});
    hook.RoundedBox({0.1f, 0.22f, 0.3f}, 0.03f, {{0.24f, 0.12f, 0}});
    return hook.Build();
  });
}

}  // namespace

void ShrinkingWallRenderer::Build(Node& node) {
  // The clips and the mirroring act on this child, which leaves the outer node free for the
  // rotation that Init sets.
  _model = node.AddChild("Reel").SetLocalPosition(kReelPlace);
  SetMainRenderer(MeshRenderer::AddChild(*_model, "Body", ReelMesh()));
  _ring = MeshRenderer::AddChild(*_model, "Window", RingMesh());
  _rendererToChange = ball_materials::AddBall(*_model, "WantedBall");
  _rendererToChange->GetNode().SetLocalPosition({0, 0, -0.3f}).SetLocalScale(0.7f);

  using Self = ShrinkingWallRenderer;
  _animator = node.Add<Animator>();
  _animator->State("Idle");
  _animator->State("Hit", clips::Squash(*_model, 0.25f, 0.4f).Event(0.1f, *this, &Self::ShowVFX))
      .OnTrigger("Hit")
      .Then("Idle");
  // The squash and the pop each take 0.3, so the event at 0.62 comes after both. No state follows,
  // because the callback ends the wall.
  _animator
      ->State("Death", clips::Squash(*_model, 0.3f, 0.3f)
                           .Then(clips::PopOut(*_model, 0.3f))
                           .Event(0.62f, *this, &Self::OnDeathAnimationFinished))
      .OnTrigger("Death");
}

void ShrinkingWallRenderer::Init(PieceValue pieceValue, Node& parentTransform,
                                 Action destroyAnimationEndCallback) {
  _destroyAnimationEndCallback = std::move(destroyAnimationEndCallback);
  // Forgets the value shown before, so that the update below is not skipped as a repeat.
  _previousPieceValue = -1;
  UpdateBallToEat(pieceValue);
  // However the wall is turned, the reel faces the player upright.
  GetNode().SetLocalRotation(glm::inverse(parentTransform.Rotation()));
}

void ShrinkingWallRenderer::UpdateBallToEat(PieceValue value) {
  // Two equal values in a row leave the ball and the ring as they are.
  if (value.PieceValueInScale() == _previousPieceValue) return;
  _ring->SetColor(ShowWanted(*_rendererToChange, value));
  _previousPieceValue = value.PieceValueInScale();
}

void ShrinkingWallRenderer::EatBall(Piece& pieceToEat, Action eatBallCallback) {
  Start(Swallow(pieceToEat, _rendererToChange->GetNode(), std::move(eatBallCallback)));
}

void ShrinkingWallRenderer::HideBallToEat() { _rendererToChange->GetNode().SetActive(false); }
void ShrinkingWallRenderer::OnHit() { _animator->SetTrigger("Hit"); }
void ShrinkingWallRenderer::OnDeath() { _animator->SetTrigger("Death"); }
void ShrinkingWallRenderer::OnMirrored() { _model->SetLocalScale({-1, 1, 1}); }

void ShrinkingWallRenderer::ShowVFX() {
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  // Without a particles manager the wall shrinks with no effect.
  if (!particles) return;
  Start(particles->SpawnParticle(ParticlesManager::EParticleType::SHRINKING_WALL_SHRINKS, _model->Position(),
                                 kVfxSeconds));
}

void ShrinkingWallRenderer::OnDeathAnimationFinished() {
  // The member is emptied before the call, so the callback runs at most once for each Init, and it
  // may destroy this renderer's node while it runs.
  CallIfSet(std::exchange(_destroyAnimationEndCallback, nullptr));
}

void ShrinkingWall::Build(Node& root) {
  Node& look = root.AddChild("Renderer");
  _shrinkingWallRenderer = look.Add<ShrinkingWallRenderer>();
  _shrinkingWallRenderer->Build(look);
  _tapeOriginTransform = look.AddChild("TapeOrigin");
  // A child of the root and not of the look node, so the hook keeps the wall's direction when Init
  // turns the reel upright.
  _wallEndTransform = root.AddChild("WallEnd");
  MeshRenderer::AddChild(*_wallEndTransform, "Hook", HookMesh());
}

void ShrinkingWall::OnInit() {
  _helper = DestructibleBoardWallBuilderHelper(EDestructibleWallType::ShrinkingWall);
  _shrinkingWallDef = &Definition<ShrinkingWallDef>();
  _ballEaterCommon = BallEaterCommonBase(_shrinkingWallRenderer);
  // With nothing to eat, a default value fills the window and the ball is then hidden.
  _shrinkingWallRenderer->Init(BallsToEat().empty() ? PieceValue() : BallsToEat().front(), GetNode(),
                               [this] { OnDeathEnd(); });
  if (BallsToEat().empty()) _shrinkingWallRenderer->HideBallToEat();

  const std::vector<int>& ids = _shrinkingWallDef->_memberIDs;
  // A wall of length 6 with 4 ids gives 1.5 to each segment. The check for no ids avoids a
  // division by zero.
  const float length = ids.empty() ? 0 : _shrinkingWallDef->_length / float(ids.size());
  for (const int id : ids) {
    const Ref<Piece> piece = GetPiecesManager().GetPieceFinder().GetPieceById(id);
    const auto segment = piece ? piece->GetPieceLayers().GetActiveLayer<PieceLayerShrinkingWall>() : nullptr;
    // A missing piece, or one without an active segment layer, is left out. The others keep their
    // share, which counts every id.
    if (!segment) continue;
    segment->Init(*this, length);
    _members.push_back(segment);
    // Segments run along their local y, so only that axis is stretched.
    piece->SetPieceScale({1, length, 1});
  }
  if (!_members.empty()) _wallEndTransform->SetPosition(_members.back()->EndPosition());
  if (_shrinkingWallDef->_mirror) _shrinkingWallRenderer->OnMirrored();
}

int ShrinkingWall::Lives() const { return _ballEaterCommon.Lives(BallsToEat()); }

bool ShrinkingWall::CanEatPiece(PieceValue value) const {
  return _ballEaterCommon.CanEatPiece(value, _acting, BallsToEat());
}

void ShrinkingWall::EatBall(Piece& pieceToEat, Action onEatCallback) {
  // Stays set until the renderer reports the ball swallowed; meanwhile hammer blows are ignored.
  _acting = true;
  _shrinkingWallRenderer->EatBall(pieceToEat, [this, onEatCallback = std::move(onEatCallback)] {
    // Cleared before the eater logic runs, so that whatever it sets off finds the wall idle. The
    // caller's callback comes last.
    _acting = false;
    _ballEaterCommon.OnBallEaten("", BallsToEat());
    CallIfSet(onEatCallback);
  });
}

void ShrinkingWall::OnDamaged() {
  _shrinkingWallRenderer->OnHit();
  RemoveMember();
}

void ShrinkingWall::DestroyBallEater() {
  // Reels in one segment just as damage does. The node itself goes only after the last segment is
  // in and the death clip has played.
  _shrinkingWallRenderer->OnHit();
  RemoveMember();
}

void ShrinkingWall::OnAffectedByHammer() {
  if (_acting) return;
  // The blow counts as the wanted ball, so the wall moves on to the next one before its lives are
  // read.
  _ballEaterCommon.UpdateToNextBall(BallsToEat());
  if (Lives() <= 0) return DestroyBallEater();
  RemoveMember();
}

void ShrinkingWall::RemoveMember() {
  if (_members.empty()) return;
  // Only one segment shrinks at a time. Of three calls in a row, the first starts at once and two
  // wait; each finished removal then starts one of them.
  if (_removing) {
    ++_pendingRemovals;
    return;
  }
  _removing = true;
  // The Ref is tested because the wall may be gone by the time the segment has shrunk. The count
  // is read at that moment, before the segment is erased.
  _members.front()->Shrink([self = Ref(this)] {
    if (self) self->OnMemberRemoved(int(self->_members.size()));
  });
  for (const auto& member : _members | std::views::drop(1)) member->Move();
  // The last segment carries the hook. When one segment is left, it is both the one that shrinks
  // and the one that moves the hook.
  _members.back()->MoveWallEnd(_wallEndTransform);
}

void ShrinkingWall::OnMemberRemoved(int amountRemaining) {
  // The count still includes the segment just reeled in, so 1 means that none will be left.
  if (amountRemaining == 1) {
    _wallEndTransform->SetActive(false);
    _shrinkingWallRenderer->OnDeath();
  }
  _members.erase(_members.begin());
  // Must be cleared before the next call below, which would otherwise only queue itself again.
  _removing = false;
  if (_pendingRemovals > 0) {
    --_pendingRemovals;
    RemoveMember();
  }
}

void ShrinkingWall::OnDeathEnd() {
  // The eater logic is told first, while the node still exists.
  _ballEaterCommon.DestroyBallEater();
  GetNode().Destroy();
}
