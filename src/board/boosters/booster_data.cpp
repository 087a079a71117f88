/*
 * Implements the aiming and the effect of the boosters. ActivateInBoard supplies the managers that
 * the rest depends on, SelectPieces follows the finger and keeps the chosen pieces highlighted,
 * and Trigger starts sound and animation. CrushBoardElements later hits the selection, and
 * CrushFinished reports back to whoever called Trigger. Hammer, line blast and magic wand differ
 * in how they search for pieces and in DoCrushBoardElements.
 */
#include "board/boosters/booster_data.h"

#include "board/boosters/booster_effects.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/tuning.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/effects/haptic_manager.h"
#include "level/effects/highlight_pieces_manager.h"
#include "level/level_products.h"

namespace Boosters {
namespace {

float CameraZ() { return CinemachineCameraController::GetCameraPos().z; }

// The string is taken by value, because the coroutine goes on after its caller's arguments have
// gone.
Task<> PlaySound(float delay, std::string sound) {
  if (delay > 0) co_await Seconds(delay);
  SoundsSystem::Play(sound);
}

Task<> SendTriggerWithDelay(Ref<Piece> piece, float delay, int damage) {
  co_await Seconds(delay);
  // The piece may have been destroyed during the wait.
  if (piece) piece->ReceiveTrigger(TriggerTypes::BoosterLineBlast, {damage});
}

}  // namespace

// The strings are the keys of the stored tuning data; a renamed member must keep its key or its
// value is no longer found.
void BoosterTuning::Fields(Archive& archive) {
  archive("_type", _type);
  archive("_ingameSelectedImage", _ingameSelectedImage);
  archive("_buttonIcon", _buttonIcon);
  archive("_damageRadius", _damageRadius);
  archive("_previewTemplate", _previewTemplate);
  archive("_damage", _damage);
  archive("_productDefinitionId", _productDefinitionId);
  archive("_ignorePieces", _ignorePieces);
  archive("_affectedPieces", _affectedPieces);
  archive("_triggeredBoosterTemplate", _triggeredBoosterTemplate);
  archive("_shakeIntensity", _shakeIntensity);
  archive("_shakeDuration", _shakeDuration);
  archive("_pickFirstPiece", _pickFirstPiece);
  archive("_sound", _sound);
  archive("_soundDelay", _soundDelay);
  archive("_cameraZOffset", _cameraZOffset);
  archive("_axisLength", _axisLength);
  archive("_projectile", _projectile);
  archive("_projectileSpeedFactor", _projectileSpeedFactor);
}

std::string BoosterData::Name() const {
  return _productPackageDefinition ? level_products::Name(*_productPackageDefinition) : "";
}

std::string BoosterData::Description() const {
  return _productPackageDefinition ? level_products::Description(*_productPackageDefinition) : "";
}

void BoosterData::ActivateInBoard(HighlightPiecesManager& highlight, PiecesManager& piecesManager,
                                  CinemachineCameraController& cameraController, bool isTutorial) {
  _highlightPiecesManager = highlight;
  _piecesManager = piecesManager;
  _cameraController = cameraController;
  _isTutorial = isTutorial;
}

void BoosterData::DeactivateFromBoard() {
  // Comes before the managers are dropped. Afterwards no search may run until the next
  // ActivateInBoard, since the searches use _piecesManager without a test.
  DeactivatePiecesHighlight();
  _piecesManager = nullptr;
  _cameraController = nullptr;
}

// At the depth of the camera's z, this is on the board's plane.
Vec3 BoosterData::WorldPointAt(Vec2 screenPoint, float depth) {
  return CinemachineCameraController::GetWorldPosFromScreenPos(screenPoint.x, screenPoint.y, -depth);
}

// In a tutorial a screen point is tried at two depths, the shifted one first. With the camera at z
// -20 and an offset of 5 this gives -25 and -20, which WorldPointAt turns into distances of 25 and
// 20.
std::vector<float> BoosterData::GetCameraOffsetList() const {
  if (!_isTutorial) return {CameraZ()};
  return {CameraZ() - _tuning._cameraZOffset, CameraZ()};
}

float BoosterData::CameraOffset() const { return CameraZ() - (_isTutorial ? _tuning._cameraZOffset : 0); }

Vec3 BoosterData::AimedPoint() const { return WorldPointAt(_screenPosition, CameraZ()); }

// One unit nearer to the camera than the aimed point: with the camera at z -20 the distance is 19
// instead of 20, so the effect stands in front of the board.
Vec3 BoosterData::GetTriggerPosition() const { return WorldPointAt(_screenPosition, CameraZ() + 1); }

// The two lists exclude each other. With only _affectedPieces filled, just those types can be hit;
// with only _ignorePieces filled, everything but those. If both are filled or both are empty,
// nothing can be hit.
bool BoosterData::CanCrushPiece(const Piece& piece) const {
  if (!piece.HasActiveLayer() || piece.GetPieceLogic().IsInShooter()) return false;
  const PieceLayerTypes type = piece.ActiveLayer()->LayerType();
  if (_tuning._ignorePieces.empty()) return std::ranges::count(_tuning._affectedPieces, type) > 0;
  return _tuning._affectedPieces.empty() && std::ranges::count(_tuning._ignorePieces, type) == 0;
}

// Appends to the list without clearing it, as do the versions of the other boosters.
void BoosterData::GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const {
  for (const Ref<Piece>& piece : _piecesManager->GetPieceFinder().GetPiecesOverlapSphere(
           WorldPointAt(screenPoint, depth), _tuning._damageRadius,
           std::bind_front(&BoosterData::CanCrushPiece, this))) {
    list.push_back(piece);
  }
}

BoosterData::Pieces BoosterData::CalculateSelectedPieces(Vec2 screenPoint, bool checkTutorialDepth) const {
  Pieces found;
  // Without the flag only one depth is searched, which in a tutorial is the shifted one.
  if (!checkTutorialDepth) {
    GetPiecesByDepth(screenPoint, CameraOffset(), found);
    return found;
  }
  for (const float depth : GetCameraOffsetList()) {
    Pieces atDepth;
    GetPiecesByDepth(screenPoint, depth, atDepth);
    // A piece seen at both depths is hit once.
    for (const Ref<Piece>& piece : atDepth) {
      if (std::ranges::count(found, piece) == 0) found.push_back(piece);
    }
  }
  return found;
}

// Stores the screen point as well, and AimedPoint and GetTriggerPosition work from it later, so
// this has to run before Trigger.
const BoosterData::Pieces& BoosterData::SelectPieces(Vec2 screenPoint, bool checkTutorialDepth) {
  _screenPosition = screenPoint;
  Pieces found = CalculateSelectedPieces(screenPoint, checkTutorialDepth);
  // Keeps the first one found, which in a two-depth search comes from the shifted depth if there
  // is a piece there.
  if (_tuning._pickFirstPiece && found.size() > 1) found.resize(1);
  // Only pieces that dropped out of the selection lose their highlight here; this needs the old
  // list, so it comes before the new one is moved in.
  for (const Ref<Piece>& piece : _selectedPieces) {
    if (piece && std::ranges::count(found, piece) == 0) piece->DeactivateHighlight();
  }
  _selectedPieces = std::move(found);
  _selectedPieces.empty() ? _highlightPiecesManager->StopHighlight() : ActivatePiecesHighlight();
  return _selectedPieces;
}

void BoosterData::ActivatePiecesHighlight() {
  _highlightPiecesManager->StartHighlight();
  for (const Ref<Piece>& piece : _selectedPieces)
    piece->ActivateHighlight(_highlightPiecesManager->HighlightMaterial());
}

void BoosterData::DeactivatePiecesHighlight() {
  // The manager is null if the booster was never activated on a board.
  if (_highlightPiecesManager) _highlightPiecesManager->StopHighlight();
  for (const Ref<Piece>& piece : _selectedPieces) {
    if (piece) piece->DeactivateHighlight();
  }
}

Ref<Piece> BoosterData::CalculatePieceUnderFinger(Vec2 screenPoint) const {
  Pieces found;
  // Names the base version on purpose to skip the special searches: for a line blast this yields a
  // piece near the finger, not one from anywhere along the line.
  BoosterData::GetPiecesByDepth(screenPoint, CameraOffset(), found);
  return found.empty() ? nullptr : found.front();
}

void BoosterData::Trigger(Action onTriggerFinished) {
  // Stored before the effect exists, so that it is in place whenever CrushFinished comes.
  _onTriggerFinished = std::move(onTriggerFinished);
  _piecesManager->Start(PlaySound(_tuning._soundDelay, _tuning._sound));
  // The quaternion has w first, so this is no rotation. The listener is given this booster, which
  // must therefore outlive the effect's use of it.
  const Ref<Node> effect =
      Instantiate(_tuning._triggeredBoosterTemplate, GetTriggerPosition(), Quat(1, 0, 0, 0));
  effect->Get<BoosterAnimationListener>()->Init(*this);
  // Runs at once, while the pieces themselves are hit only in CrushBoardElements.
  OnTrigger();
}

void BoosterData::CrushBoardElements() {
  Orvalis::ServiceLocator::GetService<HapticManager>()->AddBoosterApplied();
  // Needs _selectedPieces, so it comes before the list is moved out. The move means that a second
  // call finds nothing to hit.
  DeactivatePiecesHighlight();
  Pieces pieces = std::exchange(_selectedPieces, {});
  // Pieces can vanish between the selection and this moment. If none is left, there is neither a
  // shake nor a hit.
  std::erase_if(pieces, [](const Ref<Piece>& piece) { return !piece; });
  if (!IsActiveOnBoard() || pieces.empty()) return;
  // First, because a hit that ends the level takes the booster off the board.
  _cameraController->DoShake(_tuning._shakeIntensity, _tuning._shakeDuration);
  DoCrushBoardElements(pieces);
}

// The callback is cleared before it runs, so it runs once per Trigger and may itself store a new
// one.
void BoosterData::CrushFinished() { CallIfSet(std::exchange(_onTriggerFinished, nullptr)); }

void BoosterDataHammer::DoCrushBoardElements(const Pieces& pieces) {
  for (const Ref<Piece>& piece : pieces) {
    // An earlier hit in this loop may have removed the piece.
    if (piece) piece->ReceiveTrigger(TriggerTypes::BoosterHammer, {_tuning._damage});
  }
}

void BoosterDataHammer::GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const {
  for (const Ref<Piece>& piece : _piecesManager->GetPieceFinder().GetPiecesOverlapSphere(
           WorldPointAt(screenPoint, depth), _tuning._damageRadius, [this](const Piece& piece) {
             // Narrower than the base search: pieces that don't react to the hammer can't be
             // selected at all.
             return CanCrushPiece(piece) && piece.ActiveLayer()->HasTrigger(TriggerTypes::BoosterHammer);
           })) {
    list.push_back(piece);
  }
}

void BoosterDataLineBlast::GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const {
  const Vec3 point = WorldPointAt(screenPoint, depth);
  // The capsule reaches _axisLength to either side of the aimed point, with _damageRadius as its
  // radius.
  for (const Ref<Piece>& piece : _piecesManager->GetPieceFinder().GetPiecesOverlapCapsule(
           point - _tuning._axisLength, point + _tuning._axisLength, _tuning._damageRadius,
           [this](const Piece& piece) { return CanCrushPiece(piece); })) {
    list.push_back(piece);
  }
}

float BoosterDataLineBlast::GetShootingAngle() const {
  return Type() == BoosterTypes::VERTICAL_LINE_BLAST ? kVerticalAngle : kHorizontalAngle;
}

void BoosterDataLineBlast::DoCrushBoardElements(const Pieces& pieces) {
  const Vec3 origin = AimedPoint();
  for (const Ref<Piece>& piece : pieces) {
    // Hits spread outwards from the aimed point. The speed factor divides the delay here and
    // multiplies the projectile speed below, so doubling it halves the wait and the two stay in
    // step. It must not be 0.
    const float delay =
        glm::distance(origin, piece->Position()) * kDistanceDelay / _tuning._projectileSpeedFactor;
    _piecesManager->Start(SendTriggerWithDelay(piece, delay, _tuning._damage));
  }
  // Two projectiles leave the same point in opposite directions; an angle of 90 would give 90 and
  // 270.
  for (const float degrees : {GetShootingAngle(), GetShootingAngle() + 180}) {
    const Quat heading = glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
    const Ref<Node> projectile = Instantiate(_tuning._projectile, origin, heading);
    projectile->Get<BlastProjectile>()->Init(kProjectileSpeed * _tuning._projectileSpeedFactor);
  }
}

bool BoosterDataMagicWand::ValidPiece(const Piece& piece) const {
  return piece.Value().PieceValueInScale() != k2048Ball && CanCrushPiece(piece);
}

void BoosterDataMagicWand::GetPiecesByDepth(Vec2 screenPoint, float depth, Pieces& list) const {
  for (const Ref<Piece>& piece : _piecesManager->GetPieceFinder().GetPiecesOverlapSphere(
           WorldPointAt(screenPoint, depth), _tuning._damageRadius,
           [this](const Piece& piece) { return ValidPiece(piece); })) {
    list.push_back(piece);
  }
}

// Marks the piece as soon as the wand is triggered; DoCrushBoardElements takes the mark back.
void BoosterDataMagicWand::OnTrigger() {
  if (!_selectedPieces.empty() && _selectedPieces.front())
    _selectedPieces.front()->ReceiveTrigger(TriggerTypes::AffectedByStar);
}

Vec3 BoosterDataMagicWand::GetTriggerPosition() const {
  const Vec3 aimed = BoosterData::GetTriggerPosition();
  if (_selectedPieces.empty() || !_selectedPieces.front()) return aimed;
  // Centres the effect on the piece but keeps the depth of the aimed point: a piece at (3, 2, 0)
  // and an aimed z of -1 give (3, 2, -1).
  return {Vec2(_selectedPieces.front()->Position()), aimed.z};
}

void BoosterDataMagicWand::DoCrushBoardElements(const Pieces& pieces) {
  for (const Ref<Piece>& piece : pieces) {
    if (!piece) continue;
    // Ends the star state set in OnTrigger before the wand itself takes effect.
    piece->ReceiveTrigger(TriggerTypes::UnaffectedByStar);
    piece->ReceiveTrigger(TriggerTypes::BoosterMagicWand);
  }
}

}  // namespace Boosters
