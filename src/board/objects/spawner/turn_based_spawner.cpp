#include "board/objects/spawner/turn_based_spawner.h"

#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kWaitTimeBeforeSpawn = 0.5f;
constexpr float kSpawnForce = 1;
constexpr float kSpawnSeconds = 0.3f;
constexpr float kSmokeSeconds = 2;
constexpr float kMaximumScaleOfPieceInside = 0.85f;
constexpr float kWayOut = 1.1f;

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

void TurnBasedSpawnerRenderer::Build(Node& node) {
  Node& pipe = node.AddChild("Pipe");
  MeshRenderer::AddChild(pipe, "Frame", FrameMesh());
  MeshRenderer::AddChild(pipe, "Glass", GlassMesh(), Material::LitTransparent());

  using Self = TurnBasedSpawnerRenderer;
  _animator = node.Add<Animator>();
  _animator->State("Idle");
  _animator->State("Preview", Clip().Track(*this, &Self::ShowInside, {{0, 0.1f}, {0.2f, 1, Ease::OutBack}}))
      .OnTrigger("DoPreview");
  _animator
      ->State("Spawn", clips::Squash(pipe, 0.15f, kSpawnSeconds)
                           .Track(*this, &Self::PushOut, {{0, 0}, {kSpawnSeconds, 1, Ease::InQuad}})
                           .Event(kSpawnSeconds / 2, *this, &Self::SpawnParticles)
                           .Event(kSpawnSeconds, *this, &Self::OnSpawnAnimationEnd))
      .OnTrigger("DoSpawn");
}

void TurnBasedSpawnerRenderer::DoPreview(Piece& piece) {
  _currentPiece = piece;
  _originalPieceScale = piece.PieceScale();
  _animator->SetTrigger("DoPreview");
}

void TurnBasedSpawnerRenderer::DoSpawn(bool spawnParticles) {
  _spawnParticles = spawnParticles;
  _animator->SetTrigger("DoSpawn");
}

Vec3 TurnBasedSpawnerRenderer::ScaleInside() const {
  return _originalPieceScale.x > kMaximumScaleOfPieceInside ? Vec3(kMaximumScaleOfPieceInside)
                                                            : _originalPieceScale;
}

void TurnBasedSpawnerRenderer::ShowInside(float size) {
  if (_currentPiece) _currentPiece->SetPieceScale(ScaleInside() * size);
}

void TurnBasedSpawnerRenderer::PushOut(float progress) {
  if (!_currentPiece) return;
  _currentPiece->SetPieceScale(math::Lerp(ScaleInside(), _originalPieceScale, progress));
  _currentPiece->GetNode().SetPosition(GetNode().Position() - GetNode().Up() * (kWayOut * progress));
}

void TurnBasedSpawnerRenderer::SpawnParticles() {
  const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>();
  if (!_spawnParticles || !particles) return;
  const Vec3 mouth = GetNode().Position() - GetNode().Up() * (kWayOut / 2);
  Start(particles->SpawnParticle(ParticlesManager::EParticleType::SMOKE_PIECE, mouth, kSmokeSeconds));
}

void TurnBasedSpawnerRenderer::OnSpawnAnimationEnd() {
  PushOut(1);
  _currentPiece = nullptr;
  CallIfSet(_onSpawnDone);
}

void TurnBasedSpawner::Build(Node& root) {
  Node& look = root.AddChild("Renderer");
  _renderer = look.Add<TurnBasedSpawnerRenderer>();
  _renderer->Build(look);
}

void TurnBasedSpawner::OnInit() {
  const TurnBasedSpawnerDef& def = Definition<TurnBasedSpawnerDef>();
  _renderer->Init([this] { OnSpawnDone(); });
  _cycles = def._spawnCycles;
  std::erase(_cycles, nullptr);
  _turnCounter = -def._turnsBlocked;
  _active = !_cycles.empty();
  if (_active) QueueIfDueNextTurn();
}

void TurnBasedSpawner::OnTurnDone() {
  if (!_active) return;
  if (++_turnCounter >= CurrentCycle()._turnsToWaitBeforeSpawn) Release();
  if (_active) QueueIfDueNextTurn();
}

void TurnBasedSpawner::Release() {
  _turnCounter = 0;
  // All that is queued is due: this turn's pieces, and any still on their way out.
  _pendingToSpawn = static_cast<int>(_nextPieces.size());
  if (++_repetitions < CurrentCycle()._repetitions) return;
  _repetitions = 0;
  _spawnIndex = (_spawnIndex + 1) % _cycles.size();
  _active = _spawnIndex > 0 || Definition<TurnBasedSpawnerDef>()._repeatWhenFinish;
}

void TurnBasedSpawner::QueueIfDueNextTurn() {
  const SpawnCycle& cycle = CurrentCycle();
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
    _visualState = EVisualState::SPAWN;
    CallAfter(_nextPieces.front()._fastSpawn ? 0 : kWaitTimeBeforeSpawn, [this] { Drop(); });
  }
}

void TurnBasedSpawner::Preview() {
  _visualState = EVisualState::PREVIEW;
  _currentPiece =
      GetPiecesManager().CreateNoNotifiedPiece(*_nextPieces.front()._pieceDef, GetNode().Position());
  _currentPiece->PrepareForPreviewInSpawner(/*haveRandomInitialRotation=*/false);
  _renderer->DoPreview(*_currentPiece);
}

void TurnBasedSpawner::Drop() {
  _renderer->DoSpawn(!_nextPieces.front()._fastSpawn);
  SoundsSystem::Play(SoundIds::HoleSpawn);
}

void TurnBasedSpawner::OnSpawnDone() {
  if (const Ref<Piece> piece = std::exchange(_currentPiece, nullptr)) {
    piece->PrepareForSpawnFromSpawner(GameData::Get().PhysicsData().airAngularDrag, axis::Down * kSpawnForce);
  }
  --_pendingToSpawn;
  _nextPieces.pop_front();
  _visualState = EVisualState::IDLE;
}
