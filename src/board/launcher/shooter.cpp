/*
 * Holds the launcher's pieces, index 0 being the one to fire and the rest waiting in a column, and
 * runs the cycle of drawing, placing, aiming and firing. Init prepares the data,
 * EnableAfterPresentation brings in the first piece, and EnableShooter opens the launcher. Shoot
 * removes the first piece, counts the move and sets a timer for FillQueue, which tops up the
 * queue, moves the pieces into place and opens the launcher again. Timers and tasks run across
 * frames, so DeInit stops them when it empties the launcher.
 */
#include "board/launcher/shooter.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "board/launcher/aiming_line.h"
#include "board/launcher/shooter_data.h"
#include "board/launcher/shooter_tuning.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "level/controller/level_snapshot.h"
#include "level/level_messages.h"
#include "pieces/piece_messages.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

constexpr Vec3 kBoundsSize{1, 7, 0};
constexpr float kDefaultPieceExtent = 0.6f;
constexpr float kHideSeconds = 0.5f;
constexpr float kPositioningPatience = 1.5f;  // In lengths of a flight.
constexpr int kMostSwapDraws = 50;

const ShooterPieceData& Settings() { return GameData::Get().ShooterData(); }

float RadiusOf(const Piece& piece) {
  return piece.GetPiecePhysics().GetPieceCollider().BoundingSphereRadius();
}

// A waiting piece has the skin's own size, as far as the tube has room for it.
Vec3 QueuedScale(const Piece& piece) {
  return glm::min(piece.InitialScale() / piece.ScaleFactor(), Vec3(ShooterTuning::Get()._largestQueuedPiece));
}

// The pieces that the adaptive bag goes by.
bool SetsThePace(const Piece& piece) {
  return piece.ActiveLayer()->LayerType() != PieceLayerTypes::Goal && piece.GetPieceLogic().IsPlayable();
}

std::optional<Shooter::PreLevelBoosterType> PowerUpKindOf(const Piece& piece) {
  switch (piece.ActiveLayer()->LayerType()) {
    case PieceLayerTypes::Firework: return Shooter::PreLevelBoosterType::Firework;
    case PieceLayerTypes::Dynamite: return Shooter::PreLevelBoosterType::Dynamite;
    case PieceLayerTypes::Star: return Shooter::PreLevelBoosterType::Star;
    case PieceLayerTypes::SuperStar: return Shooter::PreLevelBoosterType::SuperStar;
    default: return std::nullopt;
  }
}

}  // namespace

Shooter::Shooter() = default;
Shooter::~Shooter() = default;

// Life cycle

void Shooter::Init(PiecesManager& piecesManager) { Init(piecesManager, GetNode().Position()); }

// Forgets the held pieces without destroying them, so a launcher that still holds some goes
// through DeInit first, as Regenerate does. No piece is made here.
void Shooter::Init(PiecesManager& piecesManager, Vec3 position) {
  _piecesManager = piecesManager;
  GetNode().SetPosition(position);
  _shooterData = std::make_unique<ShooterData>(LevelSnapshot::Get().GetLevelData()._levelShooterData);
  _currentPieces.clear();
  _rvShooterType.reset();
  const bool isQueueDisabled = GameData::Get().GetQueueData().QueueType() == QueueData::QueueTypes::None;
  _ballsInQueue = isQueueDisabled ? 1 : Settings().shooterQueueSize;
}

void Shooter::EnableAfterPresentation() {
  UpdateShooterData();
  CreateInitialPiece();
  _aimingLine->SetPiece(HeldPiece(0));
}

// Leaves _canShoot untouched when nothing is held, so a launcher closed by a shot stays closed
// once the pieces have run out.
void Shooter::EnableShooter() {
  const Ref<Piece> current = HeldPiece(0);
  if (!current) return;
  current->GetPiecePhysics().EnableCollisions(true);
  if (_isShowing) _aimingLine->Show(false);
  _aimingLine->SetPiece(current);
  _canShoot = true;
}

void Shooter::DeInit() {
  DestroyAllPiecesInShooter();
  // A refill still pending from the last shot would otherwise put new pieces into the emptied
  // launcher.
  _fillQueueTimer.Stop();
  _refillWhenShown = false;
}

void Shooter::Reset() {
  DeInit();
  if (_shooterData) _shooterData->Reset();
  const Vec3 place = _moveTransform->LocalPosition();
  _moveTransform->SetLocalPosition({0, place.y, place.z});
  _canShoot = true;
  _isShowing = true;
}

void Shooter::Regenerate() {
  DeInit();
  Init(*_piecesManager);
}

void Shooter::OnLateFrame() {
  if (IsFirstPieceInPlace()) _aimingLine->UpdateAimingLine();
}

// State

Ref<Piece> Shooter::HeldPiece(int index) const {
  return index >= 0 && index < std::ssize(_currentPieces) ? _currentPieces[index] : nullptr;
}

bool Shooter::IsFirstPieceInPlace() const { return HeldPiece(0) && _isFirstPieceAnimationCompleted; }

bool Shooter::CanDoAction() const {
  return _canShoot && IsFirstPieceInPlace() && !_actionsBlocked && _activeAnimations == 0 && _isShowing;
}

Vec3 Shooter::CurrentPiecePosition() const { return _moveTransform->Position(); }
Bounds Shooter::GetBounds() const { return {GetNode().Position(), kBoundsSize / 2.f}; }
void Shooter::SetShooterLayer(int layer) { _shooterQueue->SetLayerRecursively(layer); }

// New pieces

void Shooter::UpdateShooterData() {
  const LevelShooterData& level = _shooterData->GetLevelShooterData();
  const AdaptiveShooterData& adaptive =
      level._overrideAdaptiveShooter ? level.adaptiveShooterData : Settings().adaptiveShooterData;
  if (!adaptive.active) return;

  std::vector<int> tiers;
  for (const Ref<Piece>& piece : _piecesManager->GetPieceFinder().GetMergeablePieces()) {
    if (SetsThePace(*piece)) tiers.push_back(piece->GetPieceLogic().PieceTier());
  }
  if (tiers.empty()) return;
  const auto [lowest, highest] = std::ranges::minmax(tiers);
  _shooterData->UpdateBag(adaptive.keepMinTierOnAdaptive ? level._startTier : lowest, highest,
                          adaptive.numTiersToAdapt);
}

// For the move on which it will be shot.
PieceValue Shooter::DrawNextValue() {
  const int movesMade = LevelSnapshot::Get().MovesCounter().Value();
  // After 5 moves with one piece already held, the new one is for count 5 + 1 = 6.
  return _shooterData->GetNextShooterPieceValue(movesMade + static_cast<int>(_currentPieces.size()));
}

bool Shooter::HasRoomForPiece() const {
  // The remaining moves cap the queue: with room for 2 and 1 move left, one piece is held.
  return std::ssize(_currentPieces) < std::min(_ballsInQueue, LevelSnapshot::Get().RemainingMoves());
}

PieceDefinition Shooter::DefineNewPiece(PieceValue value) {
  PieceDefinition def(-1, value);
  // Taken out at once, so a granted power-up goes to one piece. It also bypasses the player's
  // selection, whose counts stay as they are.
  const std::optional<PreLevelBoosterType> granted = std::exchange(_rvShooterType, std::nullopt);
  PieceLayerTypes powerUp = PieceLayerTypes::Invalid;
  if (const auto boosters = Orvalis::ServiceLocator::TryGetService<PrelevelBoostersSystem>()) {
    powerUp =
        granted ? boosters->ModifyPiece(def, *granted) : boosters->ModifyPieceAndConsumePreLevelBooster(def);
  }
  if (powerUp == PieceLayerTypes::Invalid) def.AddLayerDef<PieceLayerMergeDef>();
  // Sent for ordinary pieces too, with Invalid as the type, so a listener has to check it.
  broker::Publish(PieceInShooterReplacedWithPowerupMessage{powerUp, granted.has_value()});
  return def;
}

// The piece is not yet in _currentPieces; the caller inserts it where it belongs. Its collisions
// stay off until EnableShooter or SetNewPieceInShooter turns them on for the piece to fire.
Piece& Shooter::CreateNewPiece(PieceValue value) {
  Piece& piece = _piecesManager->CreateNoNotifiedPiece(DefineNewPiece(value), _spawnPoint->Position());
  piece.InShooter();
  piece.SetPieceScale(QueuedScale(piece));
  piece.GetPiecePhysics().EnableCollisions(false);
  return piece;
}

Piece& Shooter::AppendNextPiece() { return *_currentPieces.emplace_back(CreateNewPiece(DrawNextValue())); }

// Starts a chain of callbacks: the first piece flies in, FinishFirstPieceCreation sends a second
// after it, and the launcher opens when that has landed, or at once if there is no room for one.
void Shooter::CreateInitialPiece() {
  _isFirstPieceAnimationCompleted = false;
  Piece& piece = AppendNextPiece();
  piece.SetPieceScale(piece.InitialScale());
  AnimatePieceTo(piece, CurrentPiecePosition(), [this] { FinishFirstPieceCreation(); });
  BallSpawned.Fire();
}

void Shooter::FinishFirstPieceCreation() {
  _isFirstPieceAnimationCompleted = true;
  // The launcher may have been moved during the flight, whose target was fixed at its start.
  ApplyMovement();
  if (!HasRoomForPiece()) return EnableShooter();
  Piece& next = AppendNextPiece();
  SoundsSystem::Play(SoundIds::BallReady);
  AnimatePieceTo(next, GetPiecePosition(static_cast<int>(_currentPieces.size()) - 1),
                 [this] { EnableShooter(); });
  BallSpawned.Fire();
}

// Moving and shooting

void Shooter::Move(Vec3 dir) {
  if (dir == Vec3(0)) return;
  // Half the piece's width is kept free at each side: a clamp of 3 and an extent of 0.5 allow -2.5
  // to 2.5.
  const float limit = Settings().clampXPosition - GetCurrentColliderExtents();
  Vec3 place = _moveTransform->Position();
  place.x = math::Clamp(place.x + dir.x, -limit, limit);
  _moveTransform->SetPosition(place);
  if (IsFirstPieceInPlace()) ApplyMovement();
}

float Shooter::GetCurrentColliderExtents() const {
  const Ref<Piece> current = HeldPiece(0);
  const Ref<Collider> collider =
      current ? current->GetPiecePhysics().GetPieceCollider().GetCollider() : nullptr;
  const float extent = collider && collider->GetNode().IsActive() ? collider->WorldBounds().extents.x : 0;
  return extent > 0 ? extent : kDefaultPieceExtent;
}

void Shooter::ApplyMovement() {
  const Ref<Piece> current = HeldPiece(0);
  if (!current) return;
  current->MoveTo(_moveTransform->Position());
  // Reads the place back from the piece, so the two agree even if MoveTo did not reach the
  // requested spot.
  _moveTransform->SetPosition(current->Position());
}

bool Shooter::Shoot() {
  if (!CanDoAction() || _shootBlocked) return false;
  const Ref<Piece> piece = _currentPieces.front();
  _currentPieces.erase(_currentPieces.begin());
  piece->Shoot(Settings().StartSpeed());
  broker::Publish(ShootPerformedMessage{piece});
  BlockInteractionsAfterAction();
  _fillQueueTimer = CallAfter(ShooterTuning::Get()._animationDelayAfterShoot, [this] { FillQueue(); });
  SoundsSystem::Play(SoundIds::BallLaunch);
  return true;
}

void Shooter::BlockInteractionsAfterAction() {
  _isFirstPieceAnimationCompleted = false;
  _canShoot = false;
  _aimingLine->Hide(false);
  LevelSnapshot& snapshot = LevelSnapshot::Get();
  // Must come before the refill, which reads both the moves made and the moves remaining.
  snapshot.MovePerformed();
  broker::Publish(MoveSpentInGameplay{snapshot.MovesCounter().Value()});
}

// The queue

void Shooter::FillQueue() {
  UpdateShooterData();
  // A hidden launcher makes no new pieces; Show sees the flag and calls FillQueue again.
  _refillWhenShown = !_isShowing && HasRoomForPiece();
  const size_t held = _currentPieces.size();
  while (_isShowing && HasRoomForPiece()) AppendNextPiece();
  if (_currentPieces.size() > held) BallSpawned.Fire();
  // An earlier run would also end in EnableShooter, possibly while pieces of this refill are in
  // flight.
  _positioning.Stop();
  _positioning = Start(AnimatePiecesPositioning());
}

Task<> Shooter::AnimatePiecesPositioning() {
  for (int index = 0; index < std::ssize(_currentPieces); ++index) SetPieceInPlace(index, _ballsInQueue > 1);
  const double deadline = frame::Time() + kPositioningPatience * ShooterTuning::Get()._setPositionTime;
  // Waits for the flights of the waiting pieces. Past the deadline, 0.3 seconds for a flight of
  // 0.2, it stops them and sets each piece down directly; the count is then 0 and the loop ends.
  while (_activeAnimations > 0) {
    if (frame::Time() > deadline) {
      StopFlights();
      for (int index = 0; index < std::ssize(_currentPieces); ++index) SetPieceInPlace(index, false);
    }
    co_await NextFrame();
  }
  EnableShooter();
}

// The index must be held. Piece 0 follows the moving launcher in a task of its own, which
// _activeAnimations does not count; _isFirstPieceAnimationCompleted stands for it instead. The
// others go to a fixed place in the column.
void Shooter::SetPieceInPlace(int index, bool animated) {
  Piece& piece = *HeldPiece(index);
  if (index > 0 && animated) {
    SoundsSystem::Play(SoundIds::BallReady);
    AnimatePieceTo(piece, GetPiecePosition(index), nullptr);
  } else if (index > 0) {
    piece.MoveTo(GetPiecePosition(index));
  } else {
    _mainBallAnimation.Stop();
    _mainBallAnimation =
        Start(MoveIntoCurrentPlace(piece, animated ? ShooterTuning::Get()._mainBallSetPositionTime : 0));
  }
}

// It makes for wherever the player is aiming by then, and grows to the level's size on the way.
Task<> Shooter::MoveIntoCurrentPlace(Ref<Piece> piece, float seconds) {
  _isFirstPieceAnimationCompleted = false;
  const Vec3 startPosition = piece->Position();
  const Vec3 startScale = piece->PieceScale();
  // With 0 seconds the body is skipped, so nothing divides by 0 and the piece takes its size and
  // place below.
  for (float elapsed = 0; piece && elapsed < seconds; elapsed += frame::Delta()) {
    const float progress = ShooterTuning::Get()._mainBallSetPositionCurve.Evaluate(elapsed / seconds);
    piece->SetPieceScale(math::Lerp(startScale, piece->InitialScale(), progress));
    piece->MoveTo(math::Lerp(startPosition, CurrentPiecePosition(), progress));
    co_await NextFrame();
  }
  if (piece) piece->SetPieceScale(piece->InitialScale());
  _isFirstPieceAnimationCompleted = true;
  ApplyMovement();
}

void Shooter::AnimatePieceTo(Piece& piece, Vec3 target, Action callback) {
  std::erase_if(_flights, [](const TaskHandle& flight) { return !flight.IsRunning(); });
  const TaskHandle flight = Start(Fly(piece, target, std::move(callback)));
  _flights.push_back(flight);
}

// It lasts its time even if the piece is swapped for another on the way.
Task<> Shooter::Fly(Ref<Piece> piece, Vec3 target, Action callback) {
  const ShooterTuning& tuning = ShooterTuning::Get();
  const Vec3 start = piece->Position();
  // A flight that is stopped never lowers the count again, which is why StopFlights sets it to 0.
  ++_activeAnimations;
  for (float elapsed = 0; elapsed < tuning._setPositionTime; elapsed += frame::Delta()) {
    const float progress = tuning._setPositionCurve.Evaluate(elapsed / tuning._setPositionTime);
    // Unclamped, so a curve that goes above 1 can overshoot the target; the line after the loop
    // settles it exactly.
    if (piece) piece->GetNode().SetPosition(math::LerpUnclamped(start, target, progress));
    co_await NextFrame();
  }
  if (piece) piece->GetNode().SetPosition(target);
  --_activeAnimations;
  CallIfSet(callback);
}

// The callbacks of stopped flights do not run, so a caller that goes on playing has to open the
// launcher in another way, as AnimatePiecesPositioning does.
void Shooter::StopFlights() {
  for (const TaskHandle& flight : std::exchange(_flights, {})) flight.Stop();
  _activeAnimations = 0;
  _mainBallAnimation.Stop();
  // The stopped main task can no longer set this, and CanDoAction would stay false without it.
  _isFirstPieceAnimationCompleted = true;
}

void Shooter::StopCurrentPieceAnimation() {
  StopFlights();
  _positioning.Stop();
  // This also drops the callback given to Hide, if it has not run yet.
  _hideTimer.Stop();
}

Vec3 Shooter::GetPiecePosition(int index) const {
  if (index == 0) return CurrentPiecePosition();
  return _queueInitialPos->Position() + axis::Up * GetStackOffsetForQueueIndex(index);
}

// The queue is a column of pieces that touch.
float Shooter::GetStackOffsetForQueueIndex(int index) const {
  // Index 1 is the base at offset 0. With radii 0.3, 0.4 and 0.5 from index 1 up, index 2 lies at
  // 0.3 + 0.4 = 0.7 and index 3 at 0.7 + 0.9 = 1.6.
  float offset = 0;
  for (int i = 2; i <= index && HeldPiece(i); ++i)
    offset += RadiusOf(*HeldPiece(i - 1)) + RadiusOf(*HeldPiece(i));
  return offset;
}

// Hiding and showing

void Shooter::Hide(Action callback) {
  if (!std::exchange(_isShowing, false)) return;
  _aimingLine->Hide(true);
  for (const Ref<Piece>& piece : _currentPieces) {
    if (piece) piece->GetPieceRenderer().AnimatorHandler().PlayDisappearAnimation();
  }
  if (callback) _hideTimer = CallAfter(kHideSeconds, std::move(callback));
}

void Shooter::Show() {
  if (std::exchange(_isShowing, true)) return;
  if (HeldPiece(0)) _aimingLine->Show(true);
  for (const Ref<Piece>& piece : _currentPieces) {
    if (piece) piece->GetPieceRenderer().AnimatorHandler().PlaySpawn();
  }
  if (_refillWhenShown) FillQueue();
}

void Shooter::ForceHideAimingLine() { _aimingLine->Hide(false); }

// Changing what it holds

void Shooter::DestroyCurrentPieceInShooter(int index) {
  if (index >= std::ssize(_currentPieces)) return;
  const Ref<Piece> piece = _currentPieces[index];
  _currentPieces.erase(_currentPieces.begin() + index);
  _piecesManager->DestroyPieceAnimated(piece);
  if (index == 0) _aimingLine->Hide(false);
}

void Shooter::DestroyAllPiecesInShooter() {
  StopCurrentPieceAnimation();
  while (!_currentPieces.empty()) DestroyCurrentPieceInShooter(0);
  _aimingLine->Hide(false);
}

// Counts from the launcher data's current piece value, which is 1. If that has global tier 7, a
// held tier 6 gives 6 - 7 + 1 = 0, and ValueOfRelativeTier turns 0 back into 7 + 0 - 1 = 6.
int Shooter::GetTierOfPieceInShooter(int index) const {
  const Ref<Piece> piece = HeldPiece(index);
  if (!piece) return -1;
  return piece->Value().GetTierGlobal() - _shooterData->GetShooterPieceData().GetTierGlobal() + 1;
}

PieceValue Shooter::ValueOfRelativeTier(int tier) const {
  const int lastDrawn = _shooterData->GetShooterPieceData().GetTierGlobal();
  return PieceValue::CreatePieceValueFromGlobalTier(std::max(1, lastDrawn + tier - 1));
}

void Shooter::ChangePieceInQueue(int shooterTierPiece) {
  if (_currentPieces.empty()) return;
  // Does nothing when one piece is held; the new piece then becomes the second.
  DestroyCurrentPieceInShooter(1);
  Piece& piece = CreateNewPiece(ValueOfRelativeTier(shooterTierPiece));
  _currentPieces.emplace(_currentPieces.begin() + 1, piece);
  SetPieceInPlace(1, false);
}

void Shooter::ChangePieceInShooter(int shooterTierPiece) {
  DestroyCurrentPieceInShooter(0);
  SetNewPieceInShooter(ValueOfRelativeTier(shooterTierPiece));
}

void Shooter::SetNewPieceInShooter(PieceValue value) {
  Piece& piece = CreateNewPiece(value);
  _currentPieces.emplace(_currentPieces.begin(), piece);
  SetPieceInPlace(0, false);
  // CreateNewPiece switched collisions off, and this path does not go through EnableShooter.
  piece.GetPiecePhysics().EnableCollisions(true);
  _aimingLine->SetPiece(piece);
  _aimingLine->Show(true);
}

void Shooter::ModifyCurrentShooterPiece(PreLevelBoosterType type) {
  // DefineNewPiece picks this up while the replacement is made, so it has to be set before. The
  // waiting piece is changed if there is one, at its own tier; otherwise the piece to fire.
  _rvShooterType = type;
  if (HeldPiece(1)) return ChangePieceInQueue(GetTierOfPieceInShooter(1));
  ChangePieceInShooter(1);
}

void Shooter::ChangePieceInShooterRandom() {
  const Ref<Piece> current = HeldPiece(0);
  if (!current) return;
  const int oldNumber = current->Value().PieceValueInScale();
  // Read before the piece is destroyed, so that the swap hands the same power-up to the new piece.
  _rvShooterType = PowerUpKindOf(*current);
  BreadcrumbsLogger::Log("Swapping the launcher's piece");
  DestroyCurrentPieceInShooter(0);

  // The limit ends the search when the draws keep giving the same number.
  for (int draw = 0; draw < kMostSwapDraws; ++draw) {
    const PieceValue value = DrawNextValue();
    if (value.PieceValueInScale() != oldNumber) return SetNewPieceInShooter(value);
  }
  // There is nothing else to draw.
  const int tiers = DrawNextValue().GetTierGlobal();
  SetNewPieceInShooter(_shooterData->GetShooterPieceData() + tiers);
}
