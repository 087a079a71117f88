/*
 * The common course of everything that eats balls. The wanted values stay unchanged in the
 * definition, and an index moves along them; lives are what is left after it. EatBall marks the
 * layer as acting and lets the renderer play the meal, whose callback makes the layer idle,
 * advances the index, shows the next ball and then tells the caller.
 */
#include "pieces/layers/ball_eaters/ball_eater.h"

#include "core/sound/sounds_system.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/ball_materials.h"

namespace {

// The ball is seen being born before it sets off.
constexpr float kSwallowDelay = 0.25f;
constexpr float kSwallowSeconds = 0.45f;
// A scale in itself, not a share of the ball's own size.
constexpr float kSwallowedSize = 0.3f;
// Up, and in front of the other pieces.
constexpr Vec3 kSwallowArc{0, 1.2f, -1.5f};

}  // namespace

Color BallEaterRenderer::ShowWanted(MeshRenderer& ball, PieceValue value) {
  const PieceRenderData& look = PiecesSkinData::Current().GetPiecesRenderData().GetRenderData(value);
  ball.SetMaterial(look.GetMaterial());
  SetBallColors(ball, look.MaterialProperties());
  ball_materials::ShowNumber(ball, IsFruitReSkinEnabled() ? NO_NUMBER_INDEX : value.GetTierGlobal());
  return look.ParticlesColor();
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// `piece` is tested anew each frame, as the ball may vanish between two of them.
Task<> BallEaterRenderer::Swallow(Ref<Piece> piece, Ref<Node> mouth, Action onEnd) {
  co_await Seconds(kSwallowDelay);
  // Read after the delay, so the flight starts from where the ball is by then.
  const Vec3 start = piece ? piece->Position() : Vec3(0);
  for (float progress = 0; piece && progress < 1;) {
    progress = std::min(1.f, progress + frame::Delta() / kSwallowSeconds);
    // Squaring makes a slow start. At progress 0.5 the ball has covered 0.25 of the way and the
    // arc factor is at its peak, 4 * 0.5 * 0.5 = 1; at progress 1 the arc is 0 and the ball is
    // exactly at the mouth.
    const float way = progress * progress;
    piece->GetNode().SetPosition(math::Lerp(start, mouth->Position(), way) +
                                 kSwallowArc * (4 * progress * (1 - progress)));
    piece->SetPieceScale(math::Lerp(piece->InitialScale(), Vec3(kSwallowedSize), way));
    co_await NextFrame();
  }
  // Also reached when the ball is gone, or the eater would stay acting and refuse further balls.
  CallIfSet(onEnd);
}

void LivesDots::Build(Node& parent, Vec3 center, float spacing, float radius) {
  // The radius is part of the key, so rows with different radii do not share a mesh.
  const Mesh dot = Mesh::Shared(fmt::format("BallEater/Dot{}", radius), [radius] {
    MeshBuilder mesh;
    mesh.Segments(16).Paint(Color::Hex(0x2b2150)).Disc(radius * 1.45f, {{0, 0, 0.002f}});
    return mesh.Paint(Color::Hex(0xfff6e5)).Disc(radius).Build();
  });
  _center = center;
  _spacing = spacing;
  for (int index = 0; index < kMostDots; ++index) {
    _dots.emplace_back(MeshRenderer::AddChild(parent, "LifeDot", dot, Material::Unlit()).GetNode());
  }
  Show(0);
}

void LivesDots::Show(int lives) const {
  // A single life shows no dots, and more than kMostDots look like kMostDots.
  const int shown = lives >= 2 ? std::min(lives, kMostDots) : 0;
  for (int index = 0; index < kMostDots; ++index) {
    // Centres the visible dots: three stand at -1, 0 and 1 times the spacing, two at -0.5 and 0.5.
    _dots[index]->SetLocalPosition(_center + Vec3((index - (shown - 1) / 2.f) * _spacing, 0, 0));
    _dots[index]->SetActive(index < shown);
  }
}

bool BallEaterCommonBase::CanEatPiece(PieceValue value, bool acting, const Values& ballsToEat) const {
  // The lives are checked before the list is read, since after the last ball the index is one past
  // its end.
  return !acting && Lives(ballsToEat) > 0 && ballsToEat[_currentIndex] == value;
}

void BallEaterCommonBase::OnBallEaten(std::string_view soundEatBall, const Values& ballsToEat) {
  SoundsSystem::Play(SoundIds::PizzaCrack);
  SoundsSystem::Play(soundEatBall);
  ++_currentIndex;
  SetNextBallToEat(ballsToEat);
}

void BallEaterCommonBase::UpdateToNextBall(const Values& ballsToEat) {
  ++_currentIndex;
  SetNextBallToEat(ballsToEat);
}

// With nothing left to eat, the renderer keeps the look of the last ball.
void BallEaterCommonBase::SetNextBallToEat(const Values& ballsToEat) const {
  if (Lives(ballsToEat) > 0) _ballEaterRenderer->UpdateBallToEat(ballsToEat[_currentIndex]);
}

void BallEaterCommonBase::DestroyBallEater() const {
  SoundsSystem::Play(SoundIds::PizzaExplode);
  _ballEaterRenderer->DestroyEffect();
}

void PieceLayerBallEaterDefBase::Fields(Archive& archive) {
  archive("_kinematic", _kinematic);
  archive("_ballsToEat", _ballsToEat);
}

const PieceLayerBallEaterDefBase& PieceLayerBallEaterBase::EaterDef() const {
  return static_cast<const PieceLayerBallEaterDefBase&>(RequireDef());
}

// An unchecked cast: the Build of a derived layer has to add a BallEaterRenderer.
BallEaterRenderer& PieceLayerBallEaterBase::GetBallEaterRenderer() const {
  return static_cast<BallEaterRenderer&>(*_pieceLayerRenderer);
}

void PieceLayerBallEaterBase::OnEnableLayer() {
  // A fresh object sets the index back to 0, so a reused layer starts at its first ball. It must
  // precede Init, which is given the lives.
  _ballEaterCommon = BallEaterCommonBase(GetBallEaterRenderer());
  GetBallEaterRenderer().Init(Lives());
  StackRendererAndCollider(*_collider);
  if (EaterDef().Kinematic()) Stack<PiecePropertyKinematic>(Physics());
  // Comes after the renderer's Init, which may reset colours: LockRenderer paints its body brass
  // there, and this call tints it for the wanted ball.
  _ballEaterCommon.SetNextBallToEat(BallsToEat());
}

bool PieceLayerBallEaterBase::CanEatPiece(PieceValue value) const {
  return _ballEaterCommon.CanEatPiece(value, IsActing(), BallsToEat());
}

void PieceLayerBallEaterBase::EatBall(Piece& piece, Action onEatCallback) {
  SetActing("Eating");
  GetBallEaterRenderer().EatBall(piece, [this, onEatCallback] { OnBallEaten(onEatCallback); });
}

void PieceLayerBallEaterBase::OnBallEaten(const Action& onEatCallback) {
  // Idle and the new index come before the callback, so the caller meets an eater ready for more:
  // of 3 balls, Lives() is 2 by then. The dots do not change here but in OnDamaged.
  SetIdle();
  _ballEaterCommon.OnBallEaten(_soundEatBall, BallsToEat());
  CallIfSet(onEatCallback);
}
