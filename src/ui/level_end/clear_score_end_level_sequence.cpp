/*
 * Turns the score and the unused moves into projectiles that fill three stars one after the other.
 * Play works out the points each star needs, then Run throws the score and after it the moves.
 * StarFilling advances when a projectile is thrown, while the star on screen gets its new target
 * only when that projectile lands, and then moves towards it frame by frame. AddTo and Init come
 * before Play, which needs the stars and the HUD controller.
 */
#include "ui/level_end/clear_score_end_level_sequence.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"
#include "level/controller/level_snapshot.h"
#include "level/rules/score/clear_score_system.h"
#include "level/rules/score/game_score_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "look/sparkles.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_controller.h"

using Orvalis::ServiceLocator;

namespace {

constexpr std::string_view kFilled = "filled";
constexpr std::string_view kBounce = "bounce";
constexpr int kStars = 3;
constexpr int kPracticallyUnlimitedMoves = 100;
constexpr float kMostOfAStarNotEarned = 0.9f;
// Above the HUD's raised counters, which they leave from.
constexpr int kProjectilesSortingOrder = 11;

SimplifiedBezierPathProjectile& AddProjectile(Node& parent) {
  const look::Widget spark = look::Icon(parent, "icons/star", 64);
  auto& projectile = spark.Add<SimplifiedBezierPathProjectile>();
  projectile._randomAmplitude = true;
  projectile.fx = look::SparkleTrail(spark);
  return projectile;
}

}  // namespace

void ClearScoreLevelWonScreenStar::Build(Node& root, float size) {
  const look::Widget face = look::Icon(root, "icons/star_empty", size);
  _slider = look::Icon(face, "icons/star", size);
  _slider->fillMethod = FillMethod::FromBottom;
  _burst = look::SparkleBurst(root, size * 0.7f);
  Show(0);

  _animator = root.Add<Animator>();
  _animator->State("Idle");
  // Bounce starts only from Idle, while Filled names no state that it must start from.
  _animator->State("Bounce", clips::Bump(face, 0.08f, 0.14f)).OnTrigger(kBounce).From({"Idle"}).Then("Idle");
  _animator->State("Filled", clips::Bump(face, 0.4f, 0.4f)).OnTrigger(kFilled).Then("Idle");
}

void ClearScoreLevelWonScreenStar::Init(int index, Action onStarFilled) {
  _internalIndex = index;
  _onStarFilled = std::move(onStarFilled);
}

Vec3 ClearScoreLevelWonScreenStar::Position() const { return GetNode().Position(); }

// IsFill reads this target and not the picture, so a star counts as full as soon as 1 is asked
// for. The sound and the callback follow when OnFrame gets there.
void ClearScoreLevelWonScreenStar::SetFill(float fill, float speed) {
  _desiredFill = std::min(fill, 1.f);
  _fillSpeed = speed;
}

void ClearScoreLevelWonScreenStar::ForceFilled() { Show(_desiredFill = 1); }

void ClearScoreLevelWonScreenStar::DEBUG_Reset() { Show(_desiredFill = 0); }

// A star that is not full is pale, so that nobody takes it for earned.
void ClearScoreLevelWonScreenStar::Show(float fill) {
  _slider->SetFillAmount(fill);
  _slider->SetAlpha(fill < 1 ? 0.5f : 1);
}

// A target at or below the shown fill changes nothing, so a star is never drained here. At speed
// 1, going from 0.25 to 0.5 takes a quarter of a second. MoveTowards does not overshoot, so the
// fill lands on 1 and the steps for a full star run once.
void ClearScoreLevelWonScreenStar::OnFrame() {
  if (_desiredFill <= _slider->FillAmount()) return;
  Show(math::MoveTowards(_slider->FillAmount(), _desiredFill, _fillSpeed * frame::Delta()));
  if (_slider->FillAmount() < 1) return _animator->SetTrigger(kBounce);
  // A bounce still waiting from an earlier frame could otherwise play once the star is back in
  // Idle.
  _animator->ResetTrigger(kBounce);
  _animator->SetTrigger(kFilled);
  _burst->Restart();
  SoundsSystem::Play(SoundIds::StarPopup(_internalIndex + 1));
  CallIfSet(_onStarFilled);
}

// Thresholds are totals, and a star needs the difference from the one before: 1000, 2500, 4000
// becomes 1000, 1500, 1500. The default zeros pass over all three stars, so Add gives nothing
// until Play sets real ones.
StarFilling::StarFilling(std::array<int, 3> thresholds)
    : _pointsRequiredPerStar{thresholds[0], thresholds[1] - thresholds[0], thresholds[2] - thresholds[1]} {
  SkipStarsThatNeedNothing();
}

// With 950 of 1000 points in, a chunk of 100 is cut to 50, and the next star begins with a
// projectile of its own. `points` must be at least 1; the answer is then at least 1 too, which
// keeps the loop in PlayScoreToStars moving.
int StarFilling::Chunk(int points) const {
  if (_starIndex >= kStars - 1) return points;
  return math::Clamp(_pointsRequiredPerStar[_starIndex] - _accum, 1, points);
}

// The points of a move come uncut: 450 of 500 plus 100 fills this star and carries 50 over, to
// show with the next projectile. `required` is above 0, since _starIndex does not rest on a star
// that needs nothing.
std::optional<StarFilling::Fill> StarFilling::Add(int points) {
  if (_starIndex == kStars) return {};
  const int required = _pointsRequiredPerStar[_starIndex];
  _accum += points;
  const Fill fill{_starIndex, std::min(float(_accum) / required, 1.f)};
  if (_accum >= required) {
    _accum -= required;
    ++_starIndex;
    SkipStarsThatNeedNothing();
  }
  return fill;
}

void StarFilling::SkipStarsThatNeedNothing() {
  while (_starIndex < kStars && NeedsNoPoints(_starIndex)) ++_starIndex;
}

ClearScoreEndLevelSequence& ClearScoreEndLevelSequence::AddTo(Node& body, Node& screen) {
  const look::Widget row = look::Group(body, "Stars", {look::kPopupContentWidth, 310});
  ClearScoreEndLevelSequence& sequence = row.Add<ClearScoreEndLevelSequence>();
  for (const int side : {-1, 0, 1}) {
    const look::Widget place =
        look::Group(row, "Star").At(side * 250, side == 0 ? 14 : -36).Rotate(side * -10);
    auto& star = place.Add<ClearScoreLevelWonScreenStar>();
    star.Build(place, side == 0 ? 310 : 240);
    sequence._stars.push_back(star);
  }
  const look::Widget projectiles = look::Group(screen, "Projectiles").Fill();
  Canvas& canvas = projectiles.Add<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kProjectilesSortingOrder);
  sequence._projectiles = projectiles;
  return sequence;
}

void ClearScoreEndLevelSequence::Init(Action onStarFilled) {
  _hudController =
      dynamic_cast<HudController*>(ServiceLocator::GetService<ClearScoreSystem>()->GetHudController());
  for (int index = 0; index < kStars; ++index) _stars[index]->Init(index, onStarFilled);
}

void ClearScoreEndLevelSequence::Play(int starsEarned, Action onDone) {
  const Ref<GameScoreSystem> scores = ServiceLocator::GetService<GameScoreSystem>();
  _filling = StarFilling({scores->GetStarPoints(0), scores->GetStarPoints(1), scores->GetStarPoints(2)});
  _starsEarned = starsEarned;
  // Reads both _filling and _starsEarned, so it comes after them. It fills the leading stars that
  // need no points, at which no projectile will be thrown.
  FillEarnedStarsFrom(0);
  Start(Run(std::move(onDone)));
}

// With 99 moves left they are thrown, with 100 they are not. If StopTasks ends this early, onDone
// is not called.
Task<> ClearScoreEndLevelSequence::Run(Action onDone) {
  co_await PlayScoreToStars();
  if (LevelSnapshot::Get().RemainingMoves() < kPracticallyUnlimitedMoves) co_await PlayExtraMovesToStars();
  CallIfSet(onDone);
}

Task<> ClearScoreEndLevelSequence::PlayScoreToStars() {
  const int score = _hudController->GetClearScoreScoreShown();
  if (score <= 0) co_return;
  _hudController->ClearScoreShowOnTopOfOverlay(Hud::kScoreElement);
  co_await Seconds(_waitTimeBetweenHighlightUIElementAndThrowParticles);

  const Vec3 origin = _hudController->GetClearScoreScorePosition();
  const int chunks = math::CeilToInt(float(score) / _egsScoreAmountPerEachProjectileFX);
  // A score of 1250 makes 13 chunks, so the HUD is given 1.3 s. The extra cuts that Chunk makes at
  // a threshold are not counted in.
  _hudController->ClearScoreOnEndGameSequenceStart(_egsScoreTimeBetweenProjectileFX * chunks, score);
  for (int left = score; left > 0;) {
    const int chunk = _filling.Chunk(std::min(_egsScoreAmountPerEachProjectileFX, left));
    left -= chunk;
    co_await Seconds(_egsScoreTimeBetweenProjectileFX * ToStarsCommon(origin, chunk));
  }
  co_await Lower(Hud::kScoreElement, _egsWaitTimeBetweenScoreAndExtraMoves);
}

Task<> ClearScoreEndLevelSequence::PlayExtraMovesToStars() {
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  if (!snapshot.HasPlayerMoves()) co_return;
  _hudController->ClearScoreShowOnTopOfOverlay(Hud::kMovesElement);
  co_await Seconds(_waitTimeBetweenHighlightUIElementAndThrowParticles);

  const Vec3 origin = _hudController->GetMovesUITransform()->Position();
  const int points = ServiceLocator::GetService<ClearScoreSystem>()->RemainingMovesPoints();
  while (snapshot.HasPlayerMoves()) {
    // Spends the move in the level's snapshot itself, which is what brings the loop to its end.
    snapshot.MovePerformed();
    _hudController->SetMoves(snapshot.RemainingMoves(), false);
    co_await Seconds(_egsExtraMovesTimeBetweenProjectileFX * ToStarsCommon(origin, points));
  }
  co_await Lower(Hud::kMovesElement, _egsWaitTimeBetweenExtraMovesAndPopup);
}

// A pause of 1 s is half a second before the counter is lowered and half a second after. Nothing
// here waits for projectiles to land, so this is also the time left to the last ones.
Task<> ClearScoreEndLevelSequence::Lower(int hudElement, float pause) {
  co_await Seconds(pause / 2);
  _hudController->ClearScoreHideOnTopOfOverlay(hudElement);
  co_await Seconds(pause / 2);
}

float ClearScoreEndLevelSequence::ToStarsCommon(Vec3 origin, int points) {
  const std::optional<StarFilling::Fill> fill = _filling.Add(points);
  // All stars are full: the rest is counted off without projectiles at a tenth of the pause, 0.01
  // s for a score chunk and 0.02 s for a move.
  if (!fill) return 0.1f;
  SimplifiedBezierPathProjectile& projectile = AddProjectile(*_projectiles);
  Node& node = projectile.GetNode();
  node.SetLocalPosition(_projectiles->InverseTransformPoint(origin) +
                        axis::Down * _projectileOriginPositionDownOffset);
  projectile.GoToDestination(_stars[fill->starIndex]->Position(), [this, &node, fill] {
    OnProjectileReach(*fill);
    node.Destroy();
  });
  return 1;
}

// A score equal to a threshold fills its share of points but does not earn the star, so a star past those
// earned never shows full.
void ClearScoreEndLevelSequence::OnProjectileReach(StarFilling::Fill fill) {
  ClearScoreLevelWonScreenStar& star = *_stars[fill.starIndex];
  const bool earned = fill.starIndex < _starsEarned;
  // A star that is already full, perhaps through FillNextStar, must not get a lower target. A
  // score of 1000 at a threshold of 1000 brings a fraction of 1, but if the star is not earned it
  // stops at 0.9.
  if (!star.IsFill())
    star.SetFill(earned ? fill.fraction : std::min(fill.fraction, kMostOfAStarNotEarned), 1);
  if (star.IsFill()) FillEarnedStarsFrom(fill.starIndex + 1);
}

// Nothing is thrown at a star that needs no points, so it follows the one before it if it was earned.
void ClearScoreEndLevelSequence::FillEarnedStarsFrom(int starIndex) {
  // Thresholds 1000, 1000, 2000 need 1000, 0 and 1000 points. With two stars earned, the second
  // fills as soon as the first has its full target.
  for (; starIndex < std::min(_starsEarned, kStars) && _filling.NeedsNoPoints(starIndex); ++starIndex) {
    _stars[starIndex]->SetFill(1, 1);
  }
}

void ClearScoreEndLevelSequence::FillNextStar() {
  // A star that is still on its way to full is passed over, as its target is already 1. Speed 3
  // fills an empty star in a third of a second.
  const auto next = std::ranges::find_if(_stars, [](const auto& star) { return !star->IsFill(); });
  if (next != _stars.end()) (*next)->SetFill(1, 3);
}

void ClearScoreEndLevelSequence::Finish(int stars) {
  ClearAll();
  for (int index = 0; index < std::min(stars, kStars); ++index) _stars[index]->ForceFilled();
}

void ClearScoreEndLevelSequence::ClearAll() {
  StopTasks();
  for (const Ref<Node>& projectile : _projectiles->Children()) projectile->SetActive(false);
  _projectiles->DestroyChildren();
}

// Stopping comes first, or a running sequence would go on spending the moves restored here.
// _filling is left for Play to set anew.
void ClearScoreEndLevelSequence::DEBUG_Reset() {
  ClearAll();
  for (const auto& star : _stars) star->DEBUG_Reset();
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  snapshot.ForceMoves(snapshot.MovesAvailableInLevel().Value());
  _hudController->DEBUG_ResetClearScoreAnims();
  _hudController->DEBUG_ClearScoreAddScoreFor3Stars();
  _hudController->SetMoves(snapshot.RemainingMoves(), false);
}

// The sequence can be cut off after a counter is raised and before Lower, so both are lowered
// here. Without Init there is no HUD controller to ask.
void ClearScoreEndLevelSequence::OnDestroyed() {
  if (!_hudController) return;
  _hudController->ClearScoreHideOnTopOfOverlay(Hud::kScoreElement);
  _hudController->ClearScoreHideOnTopOfOverlay(Hud::kMovesElement);
}
