/*
 * Counts turns to decide when pieces are released, and lets frames carry them out one at a time.
 * OnTurnDone fills the queue and sets how many of its pieces are due; OnFrame shows the front
 * piece in the pipe, and drops it once something is due. The renderer's spawn clip then ends a
 * coroutine that hands the piece back through OnSpawnDone, and only that makes the spawner idle
 * again.
 */
#include "board/objects/spawner/turn_based_spawner.h"

#include "board/pieces/pieces_manager.h"
#include "core/components/rotation_helper.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_behaviors.h"

namespace {

constexpr float kSpawnSeconds = 0.3f;
constexpr float kSmokeSeconds = 2;
// How far the piece travels from the middle of the pipe to its mouth.
constexpr float kWayOut = 1.1f;

const TurnBasedSpawnerData& Tuning() { return TurnBasedSpawnerData::Get(); }

// The position is taken by value because the coroutine may still need it after its caller has
// returned.
Task<> SpawnSmoke(Vec3 position) {
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  if (!particles) co_return;
  const Ref<Node> smoke = co_await particles->SpawnParticle(ParticlesManager::EParticleType::SMOKE_PIECE,
                                                            position, kSmokeSeconds);
  if (smoke) smoke->SetWorldScale(Vec3(Tuning()._spawnFXSize));
}

Mesh FrameMesh() {
  return Mesh::Shared("Spawner/Frame", [] {
    MeshBuilder frame;
    frame.Segments(24).Paint(Color::Hex(0x2b86e0), Color::Hex(0x6cc4ff));
    frame.RoundedCylinder(0.58f, 0.34f, 0.14f, {{0, 0.64f, 0}});
    return frame.Paint(Color::Hex(0xffcf33)).RoundedCylinder(0.64f, 0.2f, 0.08f, {{0, -0.56f, 0}}).Build();
  });
}

Mesh GlassMesh() {
  return Mesh::Shared("Spawner/Glass", [] {
    return MeshBuilder().Segments(24).Paint(Color::Hex(0xcdeeff, 0.28f)).Cylinder(0.52f, 1).Build();
  });
}

}  // namespace

const TurnBasedSpawnerData& TurnBasedSpawnerData::Get() {
  return tuning::Get<TurnBasedSpawnerData>("TurnBasedSpawner");
}

void TurnBasedSpawnerData::Fields(Archive& archive) {
  archive("_waitTimeBeforeSpawn", _waitTimeBeforeSpawn);
  archive("_spawnForce", _spawnForce);
  archive("_spawnFXSize", _spawnFXSize);
  archive("_maximumScaleofPieceInside", _maximumScaleofPieceInside);
}

void TurnBasedSpawnerRenderer::Build(Node& node) {
  Node& pipe = node.AddChild("Pipe");
  MeshRenderer::AddChild(pipe, "Frame", FrameMesh());
  MeshRenderer::AddChild(pipe, "Glass", GlassMesh(), Material::LitTransparent());
  _pieceToSpawnParentTransform = node.AddChild("Inside");
  _rotationHelper = node.Add<RotationHelper>();

  using Self = TurnBasedSpawnerRenderer;
  Node& inside = *_pieceToSpawnParentTransform;
  _animator = node.Add<Animator>();
  _animator->State("Idle");
  _animator
      ->State("Preview", Clip()
                             .Position(inside, {{0, Vec3(0)}})
                             .Track(*this, &Self::ShowInside, {{0, 0.1f}, {0.2f, 1, Ease::OutBack}}))
      .OnTrigger("DoPreview");
  // Over 0.3 s the piece slides 1.1 units down while the helper's angle runs from 0 to 1. The
  // smoke event comes at 0.15 s. The end event stops the loop in ScaleWhileSpawning: without it
  // the piece would never be handed over.
  _animator
      ->State("Spawn",
              clips::Squash(pipe, 0.15f, kSpawnSeconds)
                  .Position(inside, {{0, Vec3(0)}, {kSpawnSeconds, axis::Down * kWayOut, Ease::InQuad}})
                  .Track(*_rotationHelper, &RotationHelper::SetRotationAngle,
                         {{0, 0}, {kSpawnSeconds, 1, Ease::InQuad}})
                  .Event(kSpawnSeconds / 2, *this, &Self::SpawnParticles)
                  .Event(kSpawnSeconds, *this, &Self::OnSpawnAnimationEnd))
      .OnTrigger("DoSpawn");
  _animator->State("SpawnDone", Clip().Position(inside, {{0, Vec3(0)}})).OnTrigger("SpawnDone").Then("Idle");
}

void TurnBasedSpawnerRenderer::Init(Action onSpawnDone) {
  _onSpawnDone = std::move(onSpawnDone);
  _rotationHelper->SetRotationAngle(0);
}

void TurnBasedSpawnerRenderer::DoPreview(Piece& piece) {
  _currentPiece = piece;
  Node& node = piece.GetNode();
  // Remembered from the first piece only, and before the reparenting below, as this is where
  // pieces go back after the drop. The scale, too, must be read before the preview clip shrinks
  // the piece.
  if (!_activePiecesParent) _activePiecesParent = node.Parent();
  _originalPieceScale = piece.PieceScale();
  node.SetParent(_pieceToSpawnParentTransform, Keep::World);
  node.SetLocalPosition(Vec3(0));
  node.SetLocalRotation(_pieceToSpawnParentTransform->LocalRotation() * node.LocalRotation());
  _animator->SetTrigger("DoPreview");
}

void TurnBasedSpawnerRenderer::DoSpawn(bool spawnParticles) {
  _spawnParticles = spawnParticles;
  // The last spawn left the angle at 1, which would show the next piece at full size at once.
  _rotationHelper->SetRotationAngle(0);
  Start(ScaleWhileSpawning());
  _animator->SetTrigger("DoSpawn");
}

// At most the largest size that fits the glass.
void TurnBasedSpawnerRenderer::ShowInside(float size) {
  if (!_currentPiece) return;
  const float most = Tuning()._maximumScaleofPieceInside;
  // With a limit of 0.85, a piece of scale 1.2 shows at 0.85 and one of 0.6 stays at 0.6. Only x
  // is compared, and an oversized piece gets the limit on all three axes.
  const Vec3 inside = _originalPieceScale.x > most ? Vec3(most) : _originalPieceScale;
  _currentPiece->SetPieceScale(inside * size);
}

Task<> TurnBasedSpawnerRenderer::ScaleWhileSpawning() {
  const Vec3 start = _currentPiece ? _currentPiece->PieceScale() : Vec3(0);
  _spawnAnimationPlaying = true;
  while (_spawnAnimationPlaying) {
    const float grown = std::clamp(_rotationHelper->RotationAngle(), 0.f, 1.f);
    if (_currentPiece) _currentPiece->SetPieceScale(math::Lerp(start, _originalPieceScale, grown));
    co_await NextFrame();
  }
  const Ref<Piece> piece = std::exchange(_currentPiece, nullptr);
  // Has to leave the Inside node before SpawnDone moves that back to the middle, or the piece
  // would be carried along.
  if (piece) piece->GetNode().SetParent(_activePiecesParent, Keep::World);
  CallIfSet(_onSpawnDone);
  // The loop can stop a frame short of an angle of 1, so the exact size is set here.
  if (piece) piece->SetPieceScale(_originalPieceScale);
  co_await NextFrame();
  _animator->SetTrigger("SpawnDone");
}

void TurnBasedSpawnerRenderer::SpawnParticles() {
  if (!std::exchange(_spawnParticles, false) || !_currentPiece) return;
  const Vec3 at = _currentPiece->Position();
  Start(SpawnSmoke({at.x, at.y, 0}));
}

void TurnBasedSpawner::Build(Node& root) {
  Node& look = root.AddChild("Renderer");
  _renderer = look.Add<TurnBasedSpawnerRenderer>();
  _renderer->Build(look);
}

void TurnBasedSpawner::OnInit() {
  const TurnBasedSpawnerDef& def = Definition<TurnBasedSpawnerDef>();
  _cycles = def._spawnCycles;
  // CurrentCycle dereferences its entry unchecked, so null cycles must go before anything uses the
  // list.
  std::erase(_cycles, nullptr);
  std::string name = "TurnBasedSpawner";
  for (const auto& cycle : _cycles) {
    const auto regular = std::dynamic_pointer_cast<RegularSpawnCycle>(cycle);
    name += regular ? "_" + regular->_pieceDefinition.GetName() : "_Random";
  }
  GetNode().SetName(name);

  _renderer->Init([this] { OnSpawnDone(); });
  // Starts below zero to hold the schedule back: with 2 blocked turns and a wait of 1, the count
  // goes -2, -1, 0, 1 and the first release comes on the third turn.
  _turnCounter = -def._turnsBlocked;
  _active = !_cycles.empty();
  if (!_active) logging::Error("A spawner has no spawn cycles, and drops nothing");
  if (_active) QueueIfDueNextTurn();
}

void TurnBasedSpawner::OnTurnDone() {
  if (!_active) return;
  // Release comes before queueing, so that pieces queued for the next turn are not counted as due
  // in this one.
  if (++_turnCounter >= CurrentCycle()._turnsToWaitBeforeSpawn) Release();
  if (_active) QueueIfDueNextTurn();
}

void TurnBasedSpawner::Release() {
  _turnCounter = 0;
  // All that is queued is due: this turn's pieces, and any still on their way out.
  _pendingToSpawn = static_cast<int>(_nextPieces.size());
  if (++_repetitions < CurrentCycle()._repetitions) return;
  _repetitions = 0;
  // Back at index 0 the whole schedule has run, also with a single cycle, where (0 + 1) % 1 is 0.
  // Without repeat the spawner then stops counting turns, but OnFrame still drops what is due.
  _spawnIndex = (_spawnIndex + 1) % _cycles.size();
  _active = _spawnIndex > 0 || Definition<TurnBasedSpawnerDef>()._repeatWhenFinish;
}

void TurnBasedSpawner::QueueIfDueNextTurn() {
  const SpawnCycle& cycle = CurrentCycle();
  // With a wait of 3 this passes when the count is 2, one turn before the release at 3. Random
  // cycles thus draw here, so that the preview shows the very piece that will drop.
  if (_turnCounter + 1 < cycle._turnsToWaitBeforeSpawn) return;
  for (int index = 0; index < cycle._amount; ++index) {
    if (const PieceDefinition* def = cycle.GetNextPieceDefinitionToSpawn())
      _nextPieces.push_back({def, index > 0});
  }
}

void TurnBasedSpawner::OnFrame() {
  if (_visualState == EVisualState::IDLE && !_nextPieces.empty()) {
    Preview();
  } else if (_visualState == EVisualState::PREVIEW && _pendingToSpawn > 0) {
    // Set at once, not in Drop, or each frame of the delay would schedule another drop.
    _visualState = EVisualState::SPAWN;
    CallAfter(_nextPieces.front()._fastSpawn ? 0 : Tuning()._waitTimeBeforeSpawn, [this] { Drop(); });
  }
}

void TurnBasedSpawner::Preview() {
  _visualState = EVisualState::PREVIEW;
  _currentPiece =
      GetPiecesManager().CreateNoNotifiedPiece(*_nextPieces.front()._pieceDef, GetNode().Position());
  const auto limits = _currentPiece->GetPieceBehaviors().GetPieceBehavior<PieceLimitRotationBehavior>();
  const RotationPieceData* rotation = limits ? &limits->GetRotationPieceData() : nullptr;
  const bool randomRotation =
      rotation && rotation->ApplyInitialRotation() && rotation->InitialRandomRotation();
  if (randomRotation) _currentPiece->GetNode().SetRotation(rotation->GetRandomRotation());
  _currentPiece->PrepareForPreviewInSpawner(randomRotation);
  _renderer->DoPreview(*_currentPiece);
}

void TurnBasedSpawner::Drop() {
  _renderer->DoSpawn(!_nextPieces.front()._fastSpawn);
  SoundsSystem::Play(SoundIds::HoleSpawn);
}

void TurnBasedSpawner::OnSpawnDone() {
  if (const Ref<Piece> piece = std::exchange(_currentPiece, nullptr)) {
    piece->PrepareForSpawnFromSpawner(GameData::Get().PhysicsData().airAngularDrag,
                                      axis::Down * Tuning()._spawnForce);
  }
  // The entry is popped only now, since OnFrame and Drop read the front one. Once the count is
  // back at 0, the next piece is previewed but waits for the next release.
  --_pendingToSpawn;
  _nextPieces.pop_front();
  _visualState = EVisualState::IDLE;
}
