/*
 * Builds and drives the look of one body of water: a shaded quad, a gradient with shafts of light
 * and three particle systems, plus the bubbles around a single piece. Build makes the nodes
 * without sizes; Init must follow, as it sets _data, from which the tuned looks are read.
 * SetFillAmount, SetRaiseParams and SetWobbleOffset then carry changes of the level. Tuned values
 * come from turning a length into a factor from 0 to 1 and blending two looks with it.
 */
#include "board/objects/water/water_renderer.h"

#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "level/effects/particles_manager.h"

namespace {

constexpr float kLeastFactorForIdleVFX = 0.1f;
constexpr float kSplashSeconds = 2;
constexpr float kRaySlant = 14;

// A length of 4.5 gives 0.5, and from 9 up the result stays at 1, so a wider water keeps the look
// for nine.
float Factor(float length) { return std::clamp(length / WaterRenderer::MaxAmplitude, 0.f, 1.f); }

float Blend(float one, float nine, float factor) {
  return std::lerp(one, nine, std::clamp(factor, 0.f, 1.f));
}

ParticleSettings Bubbles() {
  ParticleSettings bubbles;
  bubbles.loop = true;
  bubbles.shape = ParticleSettings::Shape::Box;
  bubbles.speed = {0.3f, 0.6f};
  bubbles.size = {0.08f, 0.2f};
  bubbles.colorOverLife = Gradient::FadeInOut(0.2f, 0.7f);
  bubbles.sprites = {Sprite::Find("particles/bubble")};
  return bubbles;
}

ParticleSettings Sparks() {
  ParticleSettings sparks = Bubbles();
  sparks.speed = {0.02f, 0.1f};
  sparks.size = {0.05f, 0.12f};
  sparks.spin = {-90, 90};
  sparks.colorOverLife = Gradient::FadeInOut(0.4f, 0.4f);
  sparks.sprites = {Sprite::Find("particles/spark")};
  return sparks;
}

// From the bottom to the top of a unit square, as the water's fill scales it.
Mesh GradientMesh() {
  return Mesh::Shared("Water/Gradient", [] {
    // The quad's centre at half its height puts its lower edge on the pivot, so scaling stretches
    // it upwards only.
    return MeshBuilder()
        .Paint(Color::Hex(0x1f3e9e, 0.3f), Color::Hex(0x1f3e9e, 0))
        .Quad({1, 1}, {{0, 0.5f, 0}})
        .Build();
  });
}

// A shaft of light that fades downwards.
Mesh RayMesh() {
  return Mesh::Shared("Water/Ray", [] {
    return MeshBuilder()
        .Paint(Color::Hex(0xffffff, 0), Color::Hex(0xffffff, 0.22f))
        .Quad({0.09f, 1}, {{0, 0.5f, 0}})
        .Build();
  });
}

// Places are shares of the water's width, as Init scales the group by it: 0.22 in a water 9 wide
// lies 1.98 from the middle. The group stays hidden until SetGodRays picks it.
Node& AddRays(Node& parent, std::string name, std::initializer_list<float> places) {
  Node& rays = parent.AddChild(std::move(name));
  for (const float place : places) {
    MeshRenderer::AddChild(rays, "Ray", RayMesh(), Material::Transparent())
        .GetNode()
        .SetLocalPosition({place, 0, -0.02f})
        .SetLocalEulerAngles({0, 0, kRaySlant});
  }
  rays.SetActive(false);
  return rays;
}

}  // namespace

WaterVFXForPieceController& WaterVFXForPieceController::AddTo(Node& piece) {
  ParticleSettings settings = Bubbles();
  settings.rate = 1.5f;
  settings.lifetime = 0.9f;
  settings.noise = 0.2f;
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
  // The delay is just above the 0.9 lifetime set in AddTo, which leaves time for a bubble born at
  // the last moment. A longer lifetime there needs a longer delay here.
  GetNode().DestroyAfter(1);
}

// Each string is the key of a stored value, so a member can be renamed freely only while its
// string stays as it is.
void WaterVisualsData::Fields(Archive& archive) {
  archive("_foamLineThickness", _foamLineThickness);
  archive("_wavesHeight", _wavesHeight);
  archive("_wavesAmount", _wavesAmount);
  archive("_idleBubblesLifeTime", _idleBubblesLifeTime);
  archive("_idleBubblesEmissionRate", _idleBubblesEmissionRate);
  archive("_idleBubblesWidth", _idleBubblesWidth);
  archive("_idleBubblesNoise", _idleBubblesNoise);
  archive("_idleSparksEmissionRate", _idleSparksEmissionRate);
  archive("_growBubblesSpeed", _growBubblesSpeed);
  archive("_growBubblesSize", _growBubblesSize);
  archive("_growBubblesAmount", _growBubblesAmount);
  archive("_growBubblesWidth", _growBubblesWidth);
  archive("_growBubblesNoise", _growBubblesNoise);
}

const WaterRendererData& WaterRendererData::Get() { return tuning::Get<WaterRendererData>("WaterRenderer"); }

void WaterRendererData::Fields(Archive& archive) {
  archive("_visualDataForWidthOne", _visualDataForWidthOne);
  archive("_visualDataForWidthNine", _visualDataForWidthNine);
  archive("_godRayAmplitudeThresholds", _godRayAmplitudeThresholds);
  archive("_raiseWobbleWaveAmplitudeXOffsetAnimationCurve", _raiseWobbleWaveAmplitudeXOffsetAnimationCurve);
  archive("_raiseWobbleWaveSpeedOffsetAnimationCurve", _raiseWobbleWaveSpeedOffsetAnimationCurve);
  archive("_originWobbleWaveSpeed", _originWobbleWaveSpeed);
}

void WaterRenderer::Build(Node& node) {
  const Material material = Material::Shared("Water", [] {
    Material water("water", BlendMode::Alpha);
    water.State().depthTest = false;
    return water;
  });
  _myMeshRenderer = MeshRenderer::AddChild(node, "Water", Mesh::Quad(), material);
  _gradientPivot = node.AddChild("GradientPivot");
  MeshRenderer::AddChild(*_gradientPivot, "Gradient", GradientMesh(), Material::Transparent());
  _oneGodRay = AddRays(*_gradientPivot, "OneGodRay", {0.1f});
  _twoGodRay = AddRays(*_gradientPivot, "TwoGodRays", {-0.2f, 0.22f});
  _idleVFX = ParticleSystem::AddChild(node, "IdleBubbles", Bubbles());
  _idleSparksVFX = ParticleSystem::AddChild(node, "IdleSparks", Sparks());
  ParticleSettings rising = Bubbles();
  // These bubbles come from Emit in SetRaiseVFXParams, so neither looping nor the activation of
  // the node may start them.
  rising.loop = false;
  rising.playOnActivate = false;
  _raiseVFX = ParticleSystem::AddChild(node, "RisingBubbles", rising);
}

// The order matters: _data comes first because the setters read it, and SetFoamParams goes before
// SetWobbleOffset, which adds to the wave height stored there. Play comes last, when the idle
// systems have their box, lifetime and rate.
void WaterRenderer::Init(float fillAtStart, float amplitude, float totalHeight) {
  _data = &WaterRendererData::Get();
  _width = amplitude;
  _myMeshRenderer->GetNode().SetLocalScale({amplitude, totalHeight, 1});
  _myMeshRenderer->Values().SetFloat("_Height", totalHeight);
  // The gradient and the rays span the water; their pivot's height is the fill.
  for (const auto& child : _gradientPivot->Children()) child->SetLocalScale({amplitude, totalHeight, 1});
  SetFillAmount(fillAtStart, totalHeight);
  SetGodRays(amplitude);
  SetFoamParams(amplitude, totalHeight);
  SetVFXShapeScaleX(amplitude);
  SetWobbleOffset(0);
  for (const Ref<ParticleSystem>& idle : {_idleVFX, _idleSparksVFX}) idle->Play();
}

void WaterRenderer::OnFrame() {
  // fmod keeps the sign, so with the default speed of -1.5 the phase runs from 0 down towards
  // minus one full turn and starts again. Keeping it small preserves float precision over a long
  // session.
  _wavePhase = std::fmod(_wavePhase + _wobbleWaveSpeed * frame::Delta(), 2 * std::numbers::pi_v<float>);
  _myMeshRenderer->Values().SetFloat("_WobbleWavePhase", _wavePhase);
}

void WaterRenderer::SetGodRays(float amplitude) {
  const Vec2 thresholds = _data->_godRayAmplitudeThresholds;
  if (amplitude < thresholds.x) return;
  // The upper threshold belongs to the pair: with the defaults 2 and 6, a width of 4 shows one ray
  // and a width of 6 shows two.
  _oneGodRay->SetActive(amplitude < thresholds.y);
  _twoGodRay->SetActive(amplitude >= thresholds.y);
}

void WaterRenderer::SetFoamParams(float amplitude, float totalHeight) {
  const float width = Factor(amplitude);
  _originWobbleWaveAmplitudeX = Blend(One().WobbleWaveAmplitudeX(), Nine().WobbleWaveAmplitudeX(), width);
  ShaderValues& values = _myMeshRenderer->Values();
  // The foam follows the height of the water, while the waves follow its width: 9 wide and 4.5
  // high takes the waves of nine and a foam halfway between the looks.
  values.SetFloat("_FoamWidth", Blend(One().FoamLineWidth(), Nine().FoamLineWidth(), Factor(totalHeight)));
  values.SetFloat("_WobbleWaveAmplitudeX", _originWobbleWaveAmplitudeX);
  values.SetFloat("_WobbleWaveFrequency",
                  Blend(One().WobbleWaveFrequency(), Nine().WobbleWaveFrequency(), width));
}

void WaterRenderer::SetVFXShapeScaleX(float amplitude) {
  const float width = Factor(amplitude);
  const float idle = Blend(One().VFXIdleShapeScaleX(), Nine().VFXIdleShapeScaleX(), width);
  for (const Ref<ParticleSystem>& particles : {_idleVFX, _idleSparksVFX})
    particles->Settings().boxSize.x = idle;
  _raiseVFX->Settings().boxSize.x = Blend(One().VFXGrowShapeScaleX(), Nine().VFXGrowShapeScaleX(), width);
}

// Measures the depth in units, not the share of the basin that is filled: half of a height of 6 is
// 3, so the factor is a third.
float WaterRenderer::GetNormalizedFillAmountForVFX(float fillAmount, float totalHeight) {
  return std::min(fillAmount * totalHeight / MaxAmplitude, 1.f);
}

// The quad keeps its full height and the shader receives the fill as a value, whereas the pivot is
// scaled, so the gradient and rays shrink and grow with the level.
void WaterRenderer::SetFillAmount(float fillAmount, float totalHeight) {
  SetIdleVFXParams(GetNormalizedFillAmountForVFX(fillAmount, totalHeight));
  for (const Ref<ParticleSystem>& particles : {_idleVFX, _idleSparksVFX, _raiseVFX}) {
    FitToFill(*particles, fillAmount, totalHeight);
  }
  _myMeshRenderer->GetNode().SetActive(fillAmount > 0);
  _gradientPivot->SetActive(true);
  _gradientPivot->SetLocalScale({1, fillAmount, 1});
  _myMeshRenderer->Values().SetFloat("_FillAmount", fillAmount);
}

// Settings are written even while the nodes are off, so they are up to date when the depth reaches
// the threshold, 0.9 units. Sparks share the bubbles' noise and lifetime and differ in rate.
void WaterRenderer::SetIdleVFXParams(float fillFactor) {
  const bool shown = fillFactor >= kLeastFactorForIdleVFX;
  const float noise = Blend(One().VFXIdleNoiseStrength(), Nine().VFXIdleNoiseStrength(), fillFactor);
  const float lifetime = Blend(One().VFXIdleStartLifeTime(), Nine().VFXIdleStartLifeTime(), fillFactor);
  for (const Ref<ParticleSystem>& particles : {_idleVFX, _idleSparksVFX}) {
    particles->GetNode().SetActive(shown);
    SetupPSModulesAndSetNoiseStrengthParam(*particles, noise);
  }
  SetVFXStartLifeTimeAndRateOverTimeParams(
      *_idleVFX, lifetime,
      Blend(One().VFXIdleEmissionRateOverTime(), Nine().VFXIdleEmissionRateOverTime(), fillFactor));
  SetVFXStartLifeTimeAndRateOverTimeParams(*_idleSparksVFX, lifetime,
                                           Blend(One().VFXIdleSparksEmissionRateOverTime(),
                                                 Nine().VFXIdleSparksEmissionRateOverTime(), fillFactor));
}

void WaterRenderer::SetupPSModulesAndSetNoiseStrengthParam(ParticleSystem& particles, float noise) {
  particles.Settings().noise = noise;
}

void WaterRenderer::SetVFXStartLifeTimeAndRateOverTimeParams(ParticleSystem& particles, float lifetime,
                                                             float rate) {
  particles.Settings().lifetime = lifetime;
  particles.Settings().rate = rate;
}

// Works from the level at which the change will end. The clamp matters for the Vec2 blends in
// SetRaiseVFXParams, which do not pass through Blend.
void WaterRenderer::SetRaiseParams(float endFillAmount, float totalHeight) {
  SetRaiseVFXParams(std::clamp(GetNormalizedFillAmountForVFX(endFillAmount, totalHeight), 0.f, 1.f));
  FitToFill(*_raiseVFX, endFillAmount, totalHeight);
}

void WaterRenderer::SetRaiseVFXParams(float fillFactor) {
  ParticleSettings& settings = _raiseVFX->Settings();
  SetupPSModulesAndSetNoiseStrengthParam(
      *_raiseVFX, Blend(One().VFXGrowNoiseStrength(), Nine().VFXGrowNoiseStrength(), fillFactor));
  // The two ends of the range are blended apart: 0.6 to 1.2 and 1 to 2 meet halfway as 0.8 to 1.6.
  const Vec2 speed = math::Lerp(One().VFXGrowStartSpeed(), Nine().VFXGrowStartSpeed(), fillFactor);
  const Vec2 size = math::Lerp(One().VFXGrowStartSize(), Nine().VFXGrowStartSize(), fillFactor);
  settings.speed = {speed.x, speed.y};
  settings.size = {size.x, size.y};
  // Halves go to the even number, so that neighbouring sizes of water do not all round up.
  const float amount = Blend(One().VFXGrowMaxParticles(), Nine().VFXGrowMaxParticles(), fillFactor);
  settings.maxParticles = static_cast<int>(std::nearbyint(amount));
  // The whole allowance is emitted at once, so every call of SetRaiseParams asks for one burst.
  _raiseVFX->Emit(settings.maxParticles);
}

// Adds to the resting values, not to the current ones, so repeated calls do not pile up. The waves
// return to rest only if both curves end at 0. OnFrame picks up the new speed.
void WaterRenderer::SetWobbleOffset(float proportion) {
  _myMeshRenderer->Values().SetFloat(
      "_WobbleWaveAmplitudeX", _data->_raiseWobbleWaveAmplitudeXOffsetAnimationCurve.Evaluate(proportion) +
                                   _originWobbleWaveAmplitudeX);
  _wobbleWaveSpeed =
      _data->_raiseWobbleWaveSpeedOffsetAnimationCurve.Evaluate(proportion) + _data->_originWobbleWaveSpeed;
}

void WaterRenderer::PlayBallEnterWaterVFX(Vec3 position) {
  if (const auto particles = Orvalis::ServiceLocator::TryGetService<ParticlesManager>()) {
    Start(particles->SpawnParticle(ParticlesManager::EParticleType::IMPACT_WITH_WATER, position,
                                   kSplashSeconds));
  }
}

void WaterRenderer::FitToFill(ParticleSystem& particles, float fillAmount, float totalHeight) const {
  // Half full at a height of 4, the water is 2 deep: the box is 1.4 high with its centre at 0.7,
  // which leaves the upper 0.6 for bubbles to rise through.
  const float height = 0.7f * fillAmount * totalHeight;
  particles.GetNode().SetLocalPosition({0, height / 2, -0.5f});
  particles.Settings().boxSize.y = height;
  particles.Settings().boxSize.z = 0;
}
