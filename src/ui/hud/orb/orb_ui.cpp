#include "ui/hud/orb/orb_ui.h"

#include "board/orbs/orb_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/effects/particles_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/sparkles.h"
#include "pieces/live/piece.h"
#include "ui/animation/transform_animation_data.h"
#include "ui/flight/projectiles.h"
#include "ui/goals/goal_icon.h"
#include "ui/screens/ui_system.h"

namespace {

constexpr float kFillSpeed = 0.1f;
constexpr float kSmallestChange = 0.01f;
constexpr float kScaleByChain[] = {1, 1.25f, 1.5f, 1.8f};
constexpr Color kColorByTier[] = {look::Red,  look::Orange, look::Gold,   look::Green,
                                  look::Blue, look::Blue,   look::Purple, look::Pink};

// A ball of light with a trail.
look::Widget AddComet(Node& parent, Vec3 at, float scale, Color color) {
  const look::Widget comet = look::Group(parent, "Comet").At(at.x, at.y);
  look::SparkleTrail(comet, color).Play();
  look::Icon(comet, "particles/glow", 190 * scale).Tint(color);
  look::Icon(comet, "particles/spark", 90 * scale);
  return comet;
}

// Flies from the orb, or a present box, to a piece, which it keeps reserved meanwhile.
class OrbProjectileToPieceFX : public Component {
 public:
  static constexpr char ReservedReason[] = "Orb.T";

  void Init(OrbProjectilesController& controller, Ref<Piece> piece, Action onFinish) {
    _oldTargetPiece = piece;
    piece->GetPieceLogic().Reserve(ReservedReason);
    Start(Fly(controller, std::move(onFinish)));
  }
  void OnDestroyed() override { Release(); }

 private:
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kLeastBend = 120;

  bool HasTarget() const { return _oldTargetPiece && !_oldTargetPiece->IsDisabled(); }

  void Release() {
    if (HasTarget()) _oldTargetPiece->GetPieceLogic().UnReserve(ReservedReason);
    _oldTargetPiece = nullptr;
  }

  Task<> Fly(Ref<OrbProjectilesController> controller, Action onFinish) {
    const auto target = [&] { return controller->GetUiPositionFromWorldPos(_oldTargetPiece->Position()); };
    const Vec3 start = GetNode().LocalPosition();
    const float bend = kLeastBend + rng::Cosmetic().Range(0.f, std::abs(target().x - start.x));
    const Ref<Node> marker = look::Icon(GetNode(), "boosters/reticle", 150).Tint(look::Gold);
    for (float elapsed = 0; elapsed < kFlightSeconds && HasTarget(); elapsed += frame::Delta()) {
      const float s = (elapsed / kFlightSeconds) * (elapsed / kFlightSeconds);
      const Vec3 end = target();
      const Vec3 control = end + Vec3(bend, 0, 0);
      const Vec3 place = glm::mix(glm::mix(start, control, s), glm::mix(control, end, s), s);
      GetNode().SetLocalPosition(place);
      marker->SetLocalPosition(end - place);
      co_await NextFrame();
    }
    Release();
    onFinish();
    GetNode().Destroy();
  }

  Ref<Piece> _oldTargetPiece;
};

void FlyToPiece(OrbProjectilesController& controller, Vec3 from, Ref<Piece> piece, PieceLayerTypes layer,
                OrbProjectilesController::ConvertAction onFinish) {
  AddComet(controller.Flights(), from, 1.4f, look::Pink)
      .Add<OrbProjectileToPieceFX>()
      .Init(controller, piece, [=] { CallIfSet(onFinish, piece, layer); });
}

}  // namespace

Node& OrbProjectilesController::Flights() {
  if (!_flights) _flights = look::Group(GetNode(), "Flights");
  return *_flights;
}

Vec3 OrbProjectilesController::GetUiPositionFromWorldPos(Vec3 worldPos) const {
  const Vec3 onInterface =
      UiPackage::UiSystem::ScreenToUi(CinemachineCameraController::GetWorldToScreenPoint(worldPos));
  return {Vec2(GetNode().InverseTransformPoint(onInterface)), 0};
}

void OrbProjectilesController::PlayMergeToOrbFeedback(Vec3 worldPos, const CinemachineCameraController&,
                                                      float valueToAdd, int chainCount, int tierPiecCreated,
                                                      std::function<void(float)> onFeebackFinish) {
  const float scale = kScaleByChain[std::clamp<int>(chainCount, 0, std::size(kScaleByChain) - 1)];
  const Color color = kColorByTier[std::clamp<int>(tierPiecCreated - 1, 0, std::size(kColorByTier) - 1)];
  const Ref<Node> comet = AddComet(Flights(), GetUiPositionFromWorldPos(worldPos), scale, color);
  SoundsSystem::Play(SoundIds::PowerballAccumulate);
  auto& projectile = comet->Add<ProjectileEffect>();
  projectile._timeToReachDestination = 0.75f;
  projectile.GoToDestination(Vec3(0), Flights(), [comet, valueToAdd, onFeebackFinish] {
    CallIfSet(onFeebackFinish, valueToAdd);
    comet->Destroy();
  });
}

void OrbProjectilesController::PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                                              const CinemachineCameraController&,
                                                              ConvertAction onFeebackFinish) {
  FlyToPiece(*this, Vec3(0), piece, layerToAdd, std::move(onFeebackFinish));
}

void OrbProjectilesController::PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece,
                                                                     PieceLayerTypes layerToAdd,
                                                                     const CinemachineCameraController&,
                                                                     ConvertAction onFeebackFinish) {
  FlyToPiece(*this, GetUiPositionFromWorldPos(originPos), piece, layerToAdd, std::move(onFeebackFinish));
}

void OrbProjectilesController::ClearParticles() {
  if (!_flights) return;
  _flights->SetActive(false);  // Or something might yet arrive in this frame.
  std::exchange(_flights, nullptr)->Destroy();
}

void OrbBar::Build(Node& root) {
  _liquid = Material("orb_liquid", BlendMode::Alpha);
  root.Add<RawImage>().material = _liquid;
}

bool OrbBar::UpdateOrbSlider(float orbProgress) {
  if (std::abs(orbProgress - _targetProgress) <= kSmallestChange) return false;
  _targetProgress = orbProgress;
  _speed = std::max(kFillSpeed, (orbProgress - _orbProgress) / std::max(_maxTimeToFill, 0.01f));
  _wobble = 1;
  return true;
}

void OrbBar::OnFrame() {
  _orbProgress = std::min(_targetProgress, _orbProgress + _speed * frame::Delta());
  _time += frame::Delta();
  _wobble *= 1 - math::Clamp01(frame::Delta());
  const float tilt = 0.3f * _wobble * std::sin(glm::radians(360.f) * _time);
  ShaderValues& values = _liquid.Values();
  values.SetFloat("_FillAmount", _orbProgress);
  values.SetFloat("_WobbleX", tilt);
  values.SetFloat("_WobbleZ", tilt);
  values.SetFloat("_WobbleWaveAmplitudeX", 0.05f * _wobble);
  values.SetFloat("_WobbleWaveAmplitudeZ", 0.05f * _wobble);
}

void OrbUi::Build(Node& root) {
  _orbProjectilesController = root.GetOrAdd<OrbProjectilesController>();
  const BoxStyle glass{
      .color = Color::Hex(0xe4f4ff), .radius = 72, .outlineWidth = 6, .outlineColor = look::Ink};
  const look::Widget vessel = look::Box(root, {144, 144}, glass);
  const look::Widget liquid = look::Group(vessel, "Liquid", {124, 124});
  _orbBar = liquid.Add<OrbBar>();
  _orbBar->Build(liquid);
  look::Box(vessel, {40, 18}, look::FlatBox(look::White.WithAlpha(0.8f), 9)).At(-26, 36).Rotate(35);

  const Ref<ParticleSystem> sparkles = look::SparkleBurst(root, 130);
  orbAnimator = root.Add<Animator>();
  orbAnimator->State("Idle");
  orbAnimator->State("Fill", clips::Bump(vessel, 0.15f)).OnTrigger("Fill");
  orbAnimator
      ->State("FillFull", clips::Bump(vessel, 0.35f, 0.5f).Event(0, [sparkles] { sparkles->Restart(); }))
      .OnTrigger("FillFull");
  BuildBlocker(root);
}

void OrbUi::BuildBlocker(Node& root) {
  const look::Widget blocker = look::Group(root, "OrbLock", {144, 144}).Hidden();
  look::Icon(blocker, "icons/lock", 84);
  const look::Widget tip = look::Bubble(blocker, anchor::Top).At(0, -190);
  look::Paragraph(tip, "ID_ORB_UNLOCK_MESSAGE", 460).FontSize(look::kCaptionSize);
  Animator& animator = blocker.Add<Animator>();
  animator.State("Locked", clips::Hidden(tip));
  animator.State("Message", clips::PopIn(tip).Add(clips::PopOut(tip), 2)).OnTrigger("ShowMessage");
  blocker.OnClick([&animator] { animator.SetTrigger("ShowMessage"); });
  _blocker = blocker;
}

void OrbUi::UpdateOrbSlider(float orbProgress) {
  // Every attempt begins with an update.
  _blocker->SetActive(!OrbSystem::IsUnlocked());
  if (_orbBar->UpdateOrbSlider(orbProgress))
    orbAnimator->SetTrigger(orbProgress > 0.99f ? "FillFull" : "Fill");
}

void OrbUi::PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, const CinemachineCameraController&,
                                Action onAnimationDone) {
  constexpr float kShownScale = 1.6f;
  constexpr float kSwallowedScale = 0.4f;
  const Vec3 origin = _orbProjectilesController->GetUiPositionFromWorldPos(piece->Position());
  const Vec3 center = _orbProjectilesController->GetUiPositionFromWorldPos(boardCenter);
  FlyPiece(piece, origin, center, 1, kShownScale, [=, this] {
    const auto particles = Orvalis::ServiceLocator::GetService<ParticlesManager>();
    Start(particles->SpawnParticle(ParticlesManager::EParticleType::BALL_2048_CREATED,
                                   boardCenter + Vec3(0, 0, -1), 2.5f));
    FlyPiece(piece, center, Vec3(0), kShownScale, kSwallowedScale, onAnimationDone);
  });
}

void OrbUi::FlyPiece(Ref<Piece> piece, Vec3 from, Vec3 to, float fromScale, float toScale, Action onArrival) {
  OrbProjectilesController& flights = *_orbProjectilesController;
  const float boardUnit =
      flights.GetUiPositionFromWorldPos(axis::Right).x - flights.GetUiPositionFromWorldPos(Vec3(0)).x;
  BezierTransformAnimationData flight{
      .Projectile = {.TimeToReachDestination = 0.8f, .MovementCurve = Ease::InSine},
      .BezierDownRandomRangeValues = {40, 80}};
  flight.Projectile.ScaleCurve = Curve{{0, fromScale}, {1, toScale}};
  const Ref<GoalProjectile> projectile =
      Instantiate<GoalProjectile>(GoalProjectile::kTemplate, flights.Flights());
  projectile->GetNode().SetLocalPosition(from).SetLocalScale(boardUnit);
  projectile->Init(to, piece, flight, std::move(onArrival));
}
