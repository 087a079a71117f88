#include "board/objects/water/water_renderer.h"

#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace {

// The size at which the look stops growing.
constexpr float kMaxAmplitude = 9;
constexpr float kRestingWaveSpeed = -1.5f;
constexpr float kLeastFactorForBubbles = 0.1f;
constexpr float kSplashSeconds = 2;

float SizeFactor(float length) { return std::clamp(length / kMaxAmplitude, 0.f, 1.f); }

ParticleSettings Bubbles(float rate) {
  ParticleSettings bubbles;
  bubbles.loop = rate > 0;
  bubbles.rate = rate;
  bubbles.shape = ParticleSettings::Shape::Box;
  bubbles.lifetime = 0.9f;
  bubbles.speed = {0.3f, 0.6f};
  bubbles.size = {0.08f, 0.2f};
  bubbles.noise = 0.2f;
  bubbles.colorOverLife = Gradient::FadeInOut(0.2f, 0.7f);
  bubbles.sprites = {Sprite::Find("particles/bubble")};
  return bubbles;
}

}  // namespace

WaterVFXForPieceController& WaterVFXForPieceController::AddTo(Node& piece) {
  ParticleSettings settings = Bubbles(1.5f);
  settings.worldSpace = true;
  settings.shape = ParticleSettings::Shape::Circle;
  settings.radius = 0.5f;
  ParticleSystem& bubbles = ParticleSystem::AddChild(piece, "InWater", settings);
  auto& controller = bubbles.GetNode().Add<WaterVFXForPieceController>();
  controller._myParticleSystem = bubbles;
  return controller;
}

void WaterVFXForPieceController::Disappear() {
  _myParticleSystem->Stop();
  GetNode().DestroyAfter(1);
}

void WaterRenderer::Build(Node& node) {
  const Material material = Material::Shared("Water", [] {
    Material water("water", BlendMode::Alpha);
    water.State().depthTest = false;
    return water;
  });
  _myMeshRenderer = MeshRenderer::AddChild(node, "Water", Mesh::Quad(), material);
  _idleVFX = ParticleSystem::AddChild(node, "IdleBubbles", Bubbles(1));
  ParticleSettings rising = Bubbles(0);
  rising.playOnActivate = false;
  rising.speed = {0.6f, 1.2f};
  _raiseVFX = ParticleSystem::AddChild(node, "RisingBubbles", rising);
}

void WaterRenderer::Init(float fillAtStart, Vec2 size) {
  _size = size;
  _myMeshRenderer->GetNode().SetLocalScale(Vec3(size, 1));
  _originWobbleWaveAmplitudeX = std::lerp(0.02f, 0.07f, SizeFactor(size.x));
  ShaderValues& values = _myMeshRenderer->Values();
  values.SetFloat("_Height", size.y);
  values.SetFloat("_FoamWidth", std::lerp(0.05f, 0.1f, SizeFactor(size.y)));
  values.SetFloat("_WobbleWaveFrequency", std::lerp(6.f, 2.f, SizeFactor(size.x)));
  SetWobbleOffset(0);
  SetFillAmount(fillAtStart);
}

void WaterRenderer::OnFrame() {
  _wavePhase = std::fmod(_wavePhase + _waveSpeed * frame::Delta(), 2 * std::numbers::pi_v<float>);
  _myMeshRenderer->Values().SetFloat("_WobbleWavePhase", _wavePhase);
}

void WaterRenderer::SetFillAmount(float fillAmount) {
  const float factor = SizeFactor(fillAmount * _size.y);
  _idleVFX->GetNode().SetActive(factor >= kLeastFactorForBubbles);
  _idleVFX->Settings().rate = std::lerp(1.f, 14.f, factor);
  FitBubbles(*_idleVFX, fillAmount);
  _myMeshRenderer->GetNode().SetActive(fillAmount > 0);
  _myMeshRenderer->Values().SetFloat("_FillAmount", fillAmount);
}

void WaterRenderer::SetRaiseParams(float endFillAmount) {
  FitBubbles(*_raiseVFX, endFillAmount);
  _raiseVFX->Emit(static_cast<int>(40 * SizeFactor(endFillAmount * _size.y)));
}

void WaterRenderer::SetWobbleOffset(float proportion) {
  const float swell = 4 * proportion * (1 - proportion);
  _myMeshRenderer->Values().SetFloat("_WobbleWaveAmplitudeX", _originWobbleWaveAmplitudeX + 0.12f * swell);
  _waveSpeed = kRestingWaveSpeed - 5 * swell;
}

void WaterRenderer::PlayBallEnterWaterVFX(Vec3 position) {
  if (const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>()) {
    Start(particles->SpawnParticle(ParticlesManager::EParticleType::IMPACT_WITH_WATER, position,
                                   kSplashSeconds));
  }
}

// They start low enough to fade before the surface.
void WaterRenderer::FitBubbles(ParticleSystem& bubbles, float fillAmount) const {
  const float height = 0.7f * fillAmount * _size.y;
  bubbles.GetNode().SetLocalPosition({0, height / 2, -0.5f});
  bubbles.Settings().boxSize = {0.9f * _size.x, height, 0};
}
