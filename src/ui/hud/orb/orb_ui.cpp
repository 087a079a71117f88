/*
 * Shows the orb's fill and flies things to and from it. OrbUi builds the vessel, its lock and its
 * tutorial button on one root; OrbBar raises the liquid, and Wobble swings it through the same
 * material. OrbProjectilesController turns world positions into the root's local space, in which
 * the orb is the origin, and lists the flights in progress: an effect leaves its list on arrival,
 * and ClearParticles ends the rest. Pieces that fly in whole go through OrbUi's own FlyPiece and
 * are not in those lists. The templates have to be registered before a flight is started.
 */
#include "ui/hud/orb/orb_ui.h"

#include "board/orbs/orb_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/tuning.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/effects/particles_manager.h"
#include "look/animation/transform_animation_data.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "look/sparkles.h"
#include "pieces/live/piece.h"
#include "ui/goals/goal_icon.h"
#include "ui/hud/orb/orb_blocker.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"

namespace {

constexpr float kSmallestChange = 0.01f;
constexpr float kLeastBend = 120;

// The flights' curves are the template's; their numbers are tuned.
template <class T>
const T& Entry(const std::vector<T>& list, int index) {
  // An index past either end takes the nearest entry: with three entries, 7 gives the last and -1
  // the first. The list must not be empty, which Init checks before both calls.
  return list[std::clamp<int>(index, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

void OrbEffectsSettings::OrbFXData::Fields(Archive& archive) {
  archive("baseGradient", baseGradient);
  archive("sparklesColor", sparklesColor);
}

void OrbEffectsSettings::Fields(Archive& archive) {
  archive("_toOrbTimeToReachDestination", _toOrbTimeToReachDestination);
  archive("_scaleMultiplier", _scaleMultiplier);
  archive("_fxData", _fxData);
  archive("_toPieceTimeToReachDestination", _toPieceTimeToReachDestination);
  archive("_fillSpeed", _fillSpeed);
  archive("_pieceToCenterAnimation", _pieceToCenterAnimation);
  archive("_pieceToOrbAnimation", _pieceToOrbAnimation);
}

const OrbEffectsSettings& OrbEffectsSettings::Get() { return tuning::Get<OrbEffectsSettings>("OrbEffects"); }

// A ball of light with a trail of sparkles.
void OrbProjectileToOrbFX::Build(Node& root) {
  // The glow has to be the first entry: Init scales and colours the front one as the glow and
  // treats the rest as sparkles.
  _childVFX.push_back(ParticleSystem::AddChild(root, "Glow",
                                               {.loop = true,
                                                .rate = 40,
                                                .lifetime = {0.2f, 0.25f},
                                                .size = {170, 200},
                                                .sizeOverLife = {1, 0.6f},
                                                .sprites = {Sprite::Find("particles/glow")}}));
  _childVFX.push_back(look::SparkleTrail(root));
  look::Icon(look::Widget(root), "particles/spark", 90);
  _projectile = root.Add<ProjectileEffect>();
}

// A longer chain picks a later scale and a higher tier a later colour set. Tiers count from 1, so
// tier 1 takes entry 0, while the chain count is used as the index itself. Either list may be
// empty, and then the look from Build stays.
void OrbProjectileToOrbFX::Init(Vec3 destination, Ref<Node> parentTransform, float valueToAdd, int chainCount,
                                int tierPieceCreated, std::function<void(float)> onFinish) {
  const OrbEffectsSettings& settings = OrbEffectsSettings::Get();
  if (!settings._scaleMultiplier.empty())
    _childVFX.front()->GetNode().SetLocalScale(Entry(settings._scaleMultiplier, chainCount));
  if (!settings._fxData.empty()) {
    const OrbEffectsSettings::OrbFXData& colors = Entry(settings._fxData, tierPieceCreated - 1);
    _childVFX.front()->Settings().colorOverLife = colors.baseGradient;
    for (size_t i = 1; i < _childVFX.size(); ++i) _childVFX[i]->SetStartColor(colors.sparklesColor);
  }
  for (const Ref<ParticleSystem>& vfx : _childVFX) vfx->Play();
  SoundsSystem::Play(SoundIds::PowerballAccumulate);
  _projectile->_timeToReachDestination = settings._toOrbTimeToReachDestination;
  _projectile->GoToDestination(destination, parentTransform,
                               [valueToAdd, onFinish] { CallIfSet(onFinish, valueToAdd); });
}

void OrbProjectileToPieceFX::Build(Node& root) {
  look::SparkleTrail(root, look::Pink).Play();
  look::Icon(look::Widget(root), "particles/glow", 250).Tint(look::Pink);
  look::Icon(look::Widget(root), "particles/spark", 120);
}

// The start depends on the source: from the orb it is the parent's origin, otherwise the position
// the caller has set, flattened to z = 0.
void OrbProjectileToPieceFX::Init(bool spawnsFromOrb, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                  Ref<Node> parentTransform, Finish onFinish) {
  _timeToReachDestination = OrbEffectsSettings::Get()._toPieceTimeToReachDestination;
  _oldTargetPiece = piece;
  const Vec3 scale = GetNode().LocalScale();
  GetNode().SetParent(parentTransform, Keep::Local);
  GetNode().SetLocalScale(scale);
  const Vec3 at = GetNode().LocalPosition();
  GetNode().SetLocalPosition(spawnsFromOrb ? Vec3(0) : Vec3(at.x, at.y, 0));
  // Has to exist before the flight starts, because Fly moves it to the piece.
  _newPieceTarget = Instantiate(_targetTemplate, parentTransform);
  _flight = Start(Fly(parentTransform, layerToAdd, std::move(onFinish)));
}

bool OrbProjectileToPieceFX::HasTarget() const { return _oldTargetPiece && !_oldTargetPiece->IsDisabled(); }

void OrbProjectileToPieceFX::ReleaseTarget() {
  if (HasTarget()) _oldTargetPiece->GetPieceLogic().UnReserve(ReservedReason);
}

// Goes from world to screen to interface to the parent's local space and drops the depth. Call it
// while HasTarget holds, as it reads the piece's position.
Vec3 OrbProjectileToPieceFX::PlaceTarget(Node& parentTransform) {
  const Vec3 onInterface = UiPackage::UiSystem::ScreenToUi(
      CinemachineCameraController::GetWorldToScreenPoint(_oldTargetPiece->Position()));
  const Vec3 local = parentTransform.InverseTransformPoint(onInterface);
  _newPieceTarget->SetLocalPosition({local.x, local.y, 0});
  return {local.x, local.y, 0};
}

Task<> OrbProjectileToPieceFX::Fly(Ref<Node> parentTransform, PieceLayerTypes layerToAdd, Finish onFinish) {
  const Ref<Piece> piece = _oldTargetPiece;
  if (HasTarget()) piece->GetPieceLogic().Reserve(ReservedReason);
  const Vec3 start = GetNode().LocalPosition();
  // Without a target the end is the start, the loop is skipped, and the callback still runs, so a
  // caller that waits for it is not left hanging.
  Vec3 end = start;
  if (HasTarget()) end = PlaceTarget(*parentTransform);
  // The curve swings out sideways by a random amount whose upper bound grows with the horizontal
  // distance: 300 across gives between 120 and 420. The least bend keeps a vertical flight from
  // being a straight line.
  const float bend = rng::Cosmetic().Range(kLeastBend, std::abs(end.x - start.x) + kLeastBend);
  const float T = _timeToReachDestination;
  const double startTime = frame::Time();
  // The progress runs to T rather than to 1, so the flight lasts T squared.
  for (float p = 0; p < T && HasTarget(); p = static_cast<float>(frame::Time() - startTime) / T) {
    // The piece may move, so the end and the control point are taken anew and the curve bends
    // after it. With T = 0.8 the loop lasts 0.8 * 0.8 = 0.64 seconds; with T = 0 it is not
    // entered, so nothing is divided by zero.
    end = PlaceTarget(*parentTransform);
    const Vec3 control = end + Vec3(bend, 0, 0);
    const float s = math::Clamp01(_movementCurve.Evaluate(p / T));
    GetNode().SetLocalPosition(glm::mix(glm::mix(start, control, s), glm::mix(control, end, s), s));
    co_await NextFrame();
  }
  // The last pass of the loop can fall short of the end. If the piece was lost, this is where it
  // was last placed.
  GetNode().SetLocalPosition(end);
  // Released before the callback, so this flight no longer reserves the piece when the caller acts
  // on it.
  ReleaseTarget();
  if (_newPieceTarget) _newPieceTarget->Destroy();
  CallIfSet(onFinish, piece, layerToAdd);
}

// Stopping the flight first means onFinish is not called. The marker is a child of the parent, not
// of the projectile, so it has to be destroyed by itself.
void OrbProjectileToPieceFX::Deinit() {
  _flight.Stop();
  ReleaseTarget();
  if (_newPieceTarget) _newPieceTarget->Destroy();
}

// The result is local to the controller's node. OrbUi puts the controller on its root, so the same
// numbers hold for the children of that root.
Vec3 OrbProjectilesController::GetUiPositionFromWorldPos(Vec3 worldPos) const {
  const Vec3 onInterface =
      UiPackage::UiSystem::ScreenToUi(CinemachineCameraController::GetWorldToScreenPoint(worldPos));
  return {Vec2(GetNode().InverseTransformPoint(onInterface)), 0};
}

void OrbProjectilesController::PlayMergeToOrbFeedback(Vec3 worldPos, const CinemachineCameraController&,
                                                      float valueToAdd, int chainCount, int tierPiecCreated,
                                                      std::function<void(float)> onFeebackFinish) {
  const Ref<OrbProjectileToOrbFX> effect =
      Instantiate<OrbProjectileToOrbFX>(_orbProjectileToOrbFXTemplate, GetNode());
  effect->GetNode().SetLocalPosition(GetUiPositionFromWorldPos(worldPos));
  // Listed before Init, so a flight that ends at once finds its entry to erase.
  _toOrbParticles.push_back(effect);
  effect->Init(Vec3(0), GetNode(), valueToAdd, chainCount, tierPiecCreated,
               [this, effect, onFeebackFinish](float value) {
                 std::erase(_toOrbParticles, effect);
                 effect->GetNode().DestroyAfter(kLingerSeconds);
                 CallIfSet(onFeebackFinish, value);
               });
}

void OrbProjectilesController::PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                                              const CinemachineCameraController&,
                                                              ConvertAction onFeebackFinish) {
  PlayElementConvertingPieceFeedback(Vec3(0), true, piece, layerToAdd, std::move(onFeebackFinish));
}

void OrbProjectilesController::PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece,
                                                                     PieceLayerTypes layerToAdd,
                                                                     const CinemachineCameraController&,
                                                                     ConvertAction onFeebackFinish) {
  PlayElementConvertingPieceFeedback(GetUiPositionFromWorldPos(originPos), false, piece, layerToAdd,
                                     std::move(onFeebackFinish));
}

void OrbProjectilesController::PlayElementConvertingPieceFeedback(Vec3 spawnPos, bool spawnsFromOrb,
                                                                  Ref<Piece> piece,
                                                                  PieceLayerTypes layerToAdd,
                                                                  ConvertAction onFeebackFinish) {
  const Ref<OrbProjectileToPieceFX> effect =
      Instantiate<OrbProjectileToPieceFX>(_orbProjectileToPieceFXTemplate, GetNode());
  effect->GetNode().SetLocalPosition(spawnPos);
  _toPieceParticles.push_back(effect);
  effect->Init(spawnsFromOrb, piece, layerToAdd, GetNode(),
               [this, effect, onFeebackFinish](Ref<Piece> target, PieceLayerTypes layer) {
                 effect->GetNode().DestroyAfter(kLingerSeconds);
                 std::erase(_toPieceParticles, effect);
                 CallIfSet(onFeebackFinish, target, layer);
               });
}

void OrbProjectilesController::ClearParticles() {
  // The list is emptied before the walk, so nothing that ending an effect sets off can change it
  // under the loop. An entry's node may already be gone, hence the null check.
  for (const Ref<OrbProjectileToOrbFX>& effect : std::exchange(_toOrbParticles, {})) {
    if (!effect) continue;
    effect->Deinit();
    effect->GetNode().SetActive(false);  // Or it might yet arrive in this frame.
    effect->GetNode().Destroy();
  }
  for (const Ref<OrbProjectileToPieceFX>& effect : std::exchange(_toPieceParticles, {})) {
    if (!effect) continue;
    effect->Deinit();
    effect->GetNode().Destroy();
  }
}

void Wobble::OnStarted() {
  // Without these the first frame would take the whole distance from the default values as
  // movement.
  _lastPos = GetNode().Position();
  _lastRot = GetNode().EulerAngles();
}

void Wobble::OnFrame() {
  const float dt = frame::Delta();
  // Keeps a paused frame from dividing by zero below.
  if (dt <= 0) return;
  _time += dt;
  // Each amount loses this share per frame: at a share of 0.1, 0.3 becomes 0.27. The clamp stops a
  // long frame from overshooting zero and flipping the sign.
  const float recovery = math::Clamp01(dt * Recovery);
  for (float* amount :
       {&_wobbleAmountToAddX, &_wobbleAmountToAddZ, &_wobbleWaveAmountToAddX, &_wobbleWaveAmountToAddZ}) {
    *amount += (0 - *amount) * recovery;
  }
  // WobbleSpeed counts full swings per second; the sine needs radians.
  _pulse = glm::two_pi<float>() * WobbleSpeed;
  const float wave = std::sin(_pulse * _time);
  _wobbleAmountX = _wobbleAmountToAddX * wave;
  _wobbleAmountZ = _wobbleAmountToAddZ * wave;
  ShaderValues& values = _material.Values();
  values.SetFloat(kWobbleX, _wobbleAmountX);
  values.SetFloat(kWobbleZ, _wobbleAmountZ);
  values.SetFloat(kWobbleWaveAmplitudeX, _wobbleWaveAmountToAddX);
  values.SetFloat(kWobbleWaveAmplitudeZ, _wobbleWaveAmountToAddZ);

  const Vec3 position = GetNode().Position();
  const Vec3 rotation = GetNode().EulerAngles();
  // Old minus new points against the movement, so the liquid lags behind the vessel. The push is
  // added after the shader values are set and so shows from the next frame on.
  _velocity = (_lastPos - position) / dt;
  _angularVelocity = rotation - _lastRot;
  _wobbleAmountToAddX +=
      std::clamp((_velocity.x + _angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
  _wobbleAmountToAddZ +=
      std::clamp((_velocity.z + _angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
  _lastPos = position;
  _lastRot = rotation;
}

// Sets the amounts and does not add to them, so triggers in quick succession do not pile up.
void Wobble::TriggerWobble() {
  _wobbleAmountToAddX = _wobbleAmountToAddZ = 0.3f;
  _wobbleWaveAmountToAddX = _wobbleWaveAmountToAddZ = 0.05f;
}

void OrbBar::Build(Node& root) {
  _liquid = Material("orb_liquid", BlendMode::Alpha);
  root.Add<RawImage>().material = _liquid;
  _meshRenderer = root;
  _wobble = root.Add<Wobble>(_liquid);
}

// The liquid stays undrawn until the first accepted update. Target and fill go back to 0 together,
// or the next update would be compared with a stale target.
void OrbBar::OnActivated() {
  _meshRenderer->Get<RawImage>()->SetEnabled(false);
  _targetProgress = 0;
  SetNewProgress(0);
}

void OrbBar::SetNewProgress(float orbProgress) {
  _orbProgress = orbProgress;
  _liquid.Values().SetFloat(UNIFORM_FILL_AMOUNT, orbProgress);
}

// Answers whether a new fill has begun, which OrbUi uses to decide on its animation. Small changes
// are compared with the last accepted target, so they add up: after 0.500, 0.506 is ignored and
// 0.512 is taken.
bool OrbBar::UpdateOrbSlider(float orbProgress) {
  if (!GetNode().IsActive() || std::abs(orbProgress - _targetProgress) <= kSmallestChange) return false;
  _targetProgress = orbProgress;
  // Two fills at once would both write the level. The new one starts from the level shown now, not
  // from the old target.
  _routine.Stop();
  _meshRenderer->Get<RawImage>()->SetEnabled(true);
  _wobble->TriggerWobble();
  _routine = Start(SetNewProgressRoutine(_orbProgress, orbProgress));
  return true;
}

Task<> OrbBar::SetNewProgressRoutine(float oldProgress, float newProgress) {
  // A rise of 0.5 at a fill speed of 0.25 takes 2 seconds, or _maxTimeToFill if that is shorter. A
  // fall gives a negative time, so the loop is skipped and the level jumps.
  const float totalTime =
      std::min((newProgress - oldProgress) / OrbEffectsSettings::Get()._fillSpeed, _maxTimeToFill);
  for (float t = 0; t < totalTime; co_await NextFrame()) {
    t += frame::Delta();
    SetNewProgress(oldProgress + math::Clamp01(t / totalTime) * (newProgress - oldProgress));
  }
  SetNewProgress(newProgress);
  co_await NextFrame();
}

void RegisterOrbTemplates() {
  templates::Register<OrbProjectileToOrbFX>(OrbProjectileToOrbFX::kTemplate);
  templates::Register<OrbProjectileToPieceFX>(OrbProjectileToPieceFX::kTemplate);
  templates::Register("Orb/PieceTarget", [](Node& root) {
    const look::Widget reticle = look::Icon(look::Widget(root), "boosters/reticle", 150).Tint(look::Gold);
    clips::Play(reticle, clips::Pulse(reticle, 0.1f, 0.9f));
  });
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
  _orbAnimator = root.Add<Animator>();
  _orbAnimator->State("Idle");
  _orbAnimator->State("Fill", clips::Bump(vessel, 0.15f)).OnTrigger("Fill");
  _orbAnimator
      ->State("FillFull", clips::Bump(vessel, 0.35f, 0.5f).Event(0, [sparkles] { sparkles->Restart(); }))
      .OnTrigger("FillFull");
  // A helper that PieceToOrbAnimation moves to the middle of the screen to read that point in the
  // root's local space.
  _centerTransform = root.AddChild("Center");
  BuildTutorial(root);
  BuildBlocker(root);
}

// At the orb's level its tutorial lifts the whole orb, and goes on when the orb is tapped.
void OrbUi::BuildTutorial(Node& root) {
  TutorialSequence& sequence = TutorialSequence::Load("Orb");
  const TutorialActionDefinition& tap = sequence.Action("Orb_Tap");
  _orbTutorialButton = look::Group(root, "OrbTutorial", {144, 144}).Clickable();
  root.Add<TutorialUIElement>(std::vector{&tap});
  root.Add<ButtonClickObserverWithBlockedOrb>(tap, _orbTutorialButton);
}

void OrbUi::OnActivated() { _orbTutorialButton->SetEnabled(IsOrbUnlockLevel()); }

bool OrbUi::IsOrbUnlockLevel() {
  return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() == OrbSystem::UnlockLevel();
}

void OrbUi::BuildBlocker(Node& root) {
  const look::Widget blocker = look::Group(root, "OrbLock", {144, 144}).Clickable().Hidden();
  const look::Widget lock = look::Icon(blocker, "icons/lock", 84);
  const look::Widget tip = look::Bubble(blocker, anchor::Top).At(0, -190);
  look::Paragraph(tip, "ID_ORB_UNLOCK_MESSAGE", 560).FontSize(look::kCaptionSize);
  const Ref<Animator> animator = blocker.Add<Animator>();
  animator->State("Locked", clips::Hidden(tip));
  animator->State("Message", clips::PopIn(tip).Add(clips::PopOut(tip), 2)).OnTrigger(OrbBlocker::ShowMessage);
  animator
      ->State("Open", clips::Hidden(tip).Add(clips::Wiggle(lock, 20)).Add(clips::PopOut(lock, 0.3f), 0.45f))
      .OnBool(OrbBlocker::Unlocked);
  TutorialSequence& sequence = TutorialSequence::Load("Orb");
  // The blocker compares this action by address with the active one, so it has to be the
  // sequence's own object and not a copy.
  blocker.Add<OrbBlocker>(Ref<PushButton>(blocker), animator, sequence, sequence.Action("Orb_Tap"));
  _blocker = blocker;
}

void OrbUi::UpdateOrbSlider(float orbProgress) {
  // Every attempt begins with an update. At its level the lock stays until the orb's tutorial opens it.
  const bool introducing =
      IsOrbUnlockLevel() && !Orvalis::ServiceLocator::GetService<TutorialSystem>()->IsTutorialFinished(
                                TutorialSequence::Load("Orb").TutorialID());
  // The lock destroys its own node once the orb is introduced, so the reference may be empty.
  if (_blocker) _blocker->SetActive(!OrbSystem::IsUnlocked() || introducing);
  // Above 0.99 counts as full, so a value a rounding error below 1 still gets the full effect.
  if (_orbBar->UpdateOrbSlider(orbProgress))
    _orbAnimator->SetTrigger(orbProgress > 0.99f ? "FillFull" : "Fill");
}

void OrbUi::PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, const CinemachineCameraController&,
                                Action onAnimationDone) {
  const OrbEffectsSettings& settings = OrbEffectsSettings::Get();
  const Vec3 origin = _orbProjectilesController->GetUiPositionFromWorldPos(piece->Position());
  // The middle of the screen, wherever the HUD has put the orb.
  const Vec2 middle = CinemachineCameraController::GetCamera()->PixelSize() * 0.5f;
  _centerTransform->SetPosition(UiPackage::UiSystem::ScreenToUi(Vec3(middle, 0)));
  const Vec3 center = _centerTransform->LocalPosition();
  // The arrival of the first leg starts the second, and the caller's callback runs after the
  // second alone.
  FlyPiece(piece, origin, center, settings._pieceToCenterAnimation, [=, this] {
    Play2048CreatedVFX(boardCenter);
    FlyPiece(piece, center, Vec3(0), OrbEffectsSettings::Get()._pieceToOrbAnimation, onAnimationDone);
  });
}

void OrbUi::Play2048CreatedVFX(Vec3 position) {
  const auto particles = Orvalis::ServiceLocator::GetService<ParticlesManager>();
  Start(particles->SpawnParticle(ParticlesManager::EParticleType::BALL_2048_CREATED,
                                 position + Vec3(0, 0, -1), 2.5f));
}

void OrbUi::FlyPiece(Ref<Piece> piece, Vec3 from, Vec3 to, const BezierTransformAnimationData& animation,
                     Action onArrival) {
  OrbProjectilesController& flights = *_orbProjectilesController;
  // The interface length of one world unit along x: if world 0 lies at 10 and world 1 at 95, the
  // scale is 85, which keeps the piece about as large as on the board.
  const float boardUnit =
      flights.GetUiPositionFromWorldPos(axis::Right).x - flights.GetUiPositionFromWorldPos(Vec3(0)).x;
  const Ref<GoalProjectile> projectile = Instantiate<GoalProjectile>(GoalProjectile::kTemplate, GetNode());
  projectile->GetNode().SetLocalPosition(from).SetLocalScale(boardUnit);
  projectile->Init(to, piece, animation, std::move(onArrival));
}
