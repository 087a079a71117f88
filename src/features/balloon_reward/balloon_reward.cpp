#include "features/balloon_reward/balloon_reward.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/bezier.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "features/balloon_reward/balloon_reward_data.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/theme.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/screens/ui_system.h"

namespace {

constexpr float kOpenSeconds = 1.5f;
constexpr float kScaleInSeconds = 0.5f;
constexpr int kBalloons = 5;

// Popped in this order: the front ones first, so that every tap shows the next.
constexpr std::array<Vec3, kBalloons> kBalloonPlaces{Vec3{0, 1.1f, -0.5f}, Vec3{-0.6f, 1.35f, -0.2f},
                                                     Vec3{0.62f, 1.4f, -0.15f}, Vec3{-0.3f, 1.95f, 0.2f},
                                                     Vec3{0.35f, 2.0f, 0.25f}};
const std::array<Color, kBalloons> kBalloonColors{look::Red, look::Gold, look::Blue, look::Green,
                                                  look::Purple};

// White, so that each balloon's renderer gives it its colour and the five are one draw; the shine, which
// stays white, is a mesh of its own, and the five shines are another. The bunch drifts, so it is drawn anew
// in every frame over the town's kept picture: a balloon some twenty pixels across looks as round with ten
// sides as with sixteen, for a third of the triangles, and its knot needs six.
Mesh MakeBalloon() {
  MeshBuilder balloon;
  balloon.Segments(10).Paint(look::White).Sphere(0.42f, {.scale = {1, 1.18f, 1}});
  balloon.Segments(6)
      .Paint(look::White.Darker(0.2f))
      .Cone(0.09f, 0.14f, {.position = {0, -0.52f, 0}, .rotation = {180, 0, 0}});
  return balloon.Build();
}

// A highlight a few pixels across.
Mesh MakeShine() {
  MeshBuilder shine;
  shine.Segments(6)
      .Paint(look::White)
      .Sphere(0.1f, {.position = {-0.15f, 0.2f, -0.33f}, .scale = {1, 1.4f, 0.6f}});
  return shine.Build();
}

// A string is a pixel or two wide, where four sides look as round as sixteen.
Mesh MakeStrings() {
  MeshBuilder strings;
  strings.Segments(4).Paint(look::Cream);
  for (const Vec3& place : kBalloonPlaces) {
    const Vec3 middle = place * 0.5f;
    const float length = glm::length(place);
    const Vec3 tilt{glm::degrees(std::atan2(place.z, place.y)), 0,
                    -glm::degrees(std::atan2(place.x, place.y))};
    strings.Cylinder(0.018f, length, {.position = middle, .rotation = tilt});
  }
  // The ribbon that ties them.
  strings.Segments(8).Paint(look::Pink).Torus(0.09f, 0.035f, {.rotation = {90, 0, 0}});
  return strings.Build();
}

Mesh MakePuff() {
  MeshBuilder puff;
  puff.Paint(look::White);
  for (int i = 0; i < 8; ++i) {
    const float angle = glm::radians(45.f * float(i));
    puff.Sphere(0.12f, {.position = {std::cos(angle) * 0.45f, std::sin(angle) * 0.45f, 0}});
  }
  return puff.Build();
}

Clip PuffClip(Node& puff) {
  return Clip()
      .Scale(puff, {{0, 0.3f}, {0.35f, 1.5f, Ease::OutQuad}})
      .Active(puff, {{0, true}, {0.4f, false}});
}

}  // namespace

void BallonMovement::OnFrame() {
  if (_currentPauseTime > 0) {
    _currentPauseTime -= frame::Delta();
    return;
  }
  _elapsedTime += frame::Delta();
  if (!_spline || !_target || _timeMultiplier <= 0) return;
  _target->SetPosition(_spline->GetPoint(std::fmod(_elapsedTime / _timeMultiplier, 1.f)) *
                       _distanceMultiplier);
}

void BallonMovement::Pause() { _currentPauseTime = _pauseTime; }

void BalloonReward::Build(Node& root) {
  // The path is a loop over the town hall, in the city's own units, low and narrow enough that the bunch
  // stays clear of the home screen's bars and buttons; the bunch is its child, so it drifts along.
  Node& path = root.AddChild("Path");
  auto& spline = path.Add<BezierSpline>();
  spline.points = {{1.9f, 2.6f, -0.98f},  {2.7f, 3, 0},          {0.8f, 3.3f, 0.65f},   {-1.2f, 2.9f, 0.26f},
                   {-2.6f, 2.6f, -0.65f}, {-2.4f, 2.9f, -2.21f}, {-0.6f, 3.3f, -2.34f}, {1, 2.9f, -1.95f},
                   {1.9f, 2.6f, -0.98f},  {1.9f, 2.6f, -0.98f}};
  Node& bunch = root.AddChild("Balloons");
  bunch.Add<BoxCollider>(Vec3(2.8f, 3.6f, 2)).SetCenter({0, 1.8f, 0});
  Node& body = bunch.AddChild("Body");
  body.SetLocalScale(1.3f);
  MeshRenderer::AddChild(body, "Strings", Mesh::Shared("city/balloon_strings", MakeStrings));
  for (int i = 0; i < kBalloons; ++i) {
    const std::string name = "Balloon" + std::to_string(i + 1);
    MeshRenderer& renderer = MeshRenderer::AddChild(body, name, Mesh::Shared("city/balloon", MakeBalloon));
    renderer.SetColor(kBalloonColors[size_t(i)]);
    Node& balloon = renderer.GetNode();
    MeshRenderer::AddChild(balloon, "Shine", Mesh::Shared("city/balloon_shine", MakeShine));
    balloon.SetLocalPosition(kBalloonPlaces[size_t(i)]);
    clips::Play(balloon, clips::Bob(balloon, 0.08f, 1.4f + 0.2f * float(i)));
    Node& puff =
        MeshRenderer::AddChild(body, name + "Puff", Mesh::Shared("city/balloon_puff", MakePuff)).GetNode();
    puff.SetLocalPosition(kBalloonPlaces[size_t(i)]);
    clips::Play(puff, PuffClip(puff));
    puff.SetActive(false);
    _balloons.push_back({balloon, puff});
  }
  _movement = bunch.Add<BallonMovement>();
  _movement->_target = bunch;
  _movement->_spline = spline;
  _animator = root.Add<Animator>();
  _animator->State("Drift", clips::Sway(body, 4, 3));
  _animator->State("Hit", clips::Wiggle(body, 9, 0.4f)).OnTrigger(Hit).Then("Drift");
  _animator
      ->State("Open",
              Clip().Scale(body, {{0, 1}, {0.5f, 1.35f, Ease::OutBack}, {kOpenSeconds, 0, Ease::InBack}}))
      .OnTrigger(Open);
  bunch.SetName("BalloonReward");
}

void BalloonReward::Init(BalloonRewardData& data, Action explosionCallback) {
  _data = &data;
  _explosionCallback = std::move(explosionCallback);
  _totalBalloons = int(_balloons.size());
  _hapticMgr = Orvalis::ServiceLocator::GetService<HapticManager>();
  _gameTracking = Orvalis::ServiceLocator::GetService<GameTrackingSystem>();
  _allowInput = true;
  // A kill between the last pop and the reset would leave a bunch with nothing to tap; one balloon comes
  // back.
  if (data.ExplodedBalloons() >= _totalBalloons) data.SetExplodedBalloons(_totalBalloons - 1);
  for (int i = 0; i < _totalBalloons; ++i)
    _balloons[size_t(i)].Ballon->SetActive(i >= data.ExplodedBalloons());
}

int BalloonReward::BalloonsLeft() const { return _data ? _totalBalloons - _data->ExplodedBalloons() : 0; }

void BalloonReward::UpdateBalloonVisibility(bool isVisible) {
  if (!isVisible) {
    _scaling.Stop();
    GetNode().SetActive(false);
    return;
  }
  if (GetNode().IsActive() && GetNode().LocalScale() == Vec3(1)) return;
  GetNode().SetLocalScale(0);
  GetNode().SetActive(true);
  _scaling = Start(ScaleIn());
}

Task<> BalloonReward::ScaleIn() {
  for (float elapsed = 0; elapsed < kScaleInSeconds; elapsed += frame::Delta()) {
    GetNode().SetLocalScale(Eased(Ease::OutBack, elapsed / kScaleInSeconds));
    co_await NextFrame();
  }
  GetNode().SetLocalScale(1);
}

void BalloonReward::OnPointerClick(const PointerEvent& /*event*/) {
  if (!_allowInput) return;
  PopBalloon();
  _movement->Pause();
}

void BalloonReward::PopBalloon() {
  if (!_data || _data->ExplodedBalloons() >= _totalBalloons) return;
  _animator->SetTrigger(Hit);
  if (_hapticMgr) _hapticMgr->ApplyHaptic(HapticManager::HapticDuration::PlacingBuilding);
  const BallonObject& balloon = _balloons[size_t(_data->ExplodedBalloons())];
  balloon.Ballon->SetActive(false);
  balloon.Fx->SetActive(true);
  _data->SetExplodedBalloons(_data->ExplodedBalloons() + 1);
  if (_data->ExplodedBalloons() < _totalBalloons) return SoundsSystem::Play(SoundIds::BalloonPop);
  UiPackage::UiSystem::SetTouchesAvailability(false);
  SoundsSystem::Play(SoundIds::BalloonOpen);
  if (_gameTracking) _gameTracking->TrackBalloonExploded();
  Start(OpenRoutine());
}

Task<> BalloonReward::OpenRoutine() {
  _allowInput = false;
  _movement->SetEnabled(false);
  _animator->SetTrigger(Open);
  co_await Seconds(kOpenSeconds);
  CallIfSet(_explosionCallback);
}
