/*
 * Ties together the parts of a piece: logic for its state, physics for its body, layers for what
 * it is, a renderer for its look and behaviours for the rest. Build puts the parts together once,
 * then Init and Reset bracket each use of the pooled object. Most other methods pass one change of
 * state to several parts so that they stay in agreement. Contacts come in from the physics through
 * the handlers bound in Init, end a fall, and go on to behaviours and layers.
 */
#include "pieces/live/piece.h"

#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "pieces/layers/powerups/piece_layer_powerup.h"
#include "pieces/live/piece_behaviors.h"
#include "pieces/model/piece_skins.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

bool IsWithPiece(const Contact& contact) {
  return contact.otherNode && contact.otherNode->Tag() == Tags::PIECE;
}

bool IsWithBorder(const Contact& contact) {
  return contact.otherNode && contact.otherNode->Tag() == Tags::BORDER;
}

}  // namespace

void Piece::Build(Node& root) {
  root.SetTag(Tags::PIECE);
  root.SetLayer(Layers::PIECE_INT);
  _piecePhysics = &root.Add<PiecePhysics>();
  _piecePhysics->Build(root);
  _pieceLayers = &root.AddChild("Layers").Add<PieceLayers>();

  Node& look = root.AddChild("Renderer");
  _pieceRenderer = &look.Add<PieceRenderer>();
  _pieceRenderer->Build(look, *this);

  _pieceBehaviors = &root.Add<PieceBehaviors>();
  // The behaviours take the renderer's trail, so the renderer has to be built by now.
  _pieceBehaviors->Build(root, _pieceRenderer->GetTrailRenderer());
}

void Piece::Init(PieceDefinition def, const PiecesSkinData& skins, ReadyCallback onPieceReadyToAct,
                 float scaleFactor) {
  _valid = true;
  _onReadyToAct = std::move(onPieceReadyToAct);
  // The definition is moved into the member first; the logic and Value() need it in place, and the
  // parameter is no longer usable.
  _pieceDefinition = std::move(def);
  _pieceLogic = PieceLogic(_pieceDefinition);
  // Pooled layers come on whatever physics layer their last piece left them.
  GetNode().SetLayerRecursively(Layers::PIECE_INT);

  _piecePhysics->Init(*this, std::bind_front(&Piece::OnCollision, this),
                      std::bind_front(&Piece::CollisionStay, this),
                      std::bind_front(&Piece::CollisionExit, this));
  _pieceRenderer->Init();

  const PieceTemplateData& body = skins.GetPieceTemplateData(Value());
  _scaleFactor = scaleFactor;
  // The template's scale is multiplied by the factor: 1.2 with a factor of 0.5 gives 0.6.
  _initialScale = body.PieceScale() * scaleFactor;
  SetPieceScale(_initialScale);
  _piecePhysics->SetPieceMass(body.PieceMass());

  const GameData& gameData = GameData::Get();
  _clampXPosition = gameData.ShooterData().clampXPosition;
  _pieceBehaviors->Init(*this);
  _piecePhysics->SetDrag(gameData.PhysicsData().airDrag, gameData.PhysicsData().airAngularDrag, true);
  // Layers start after scale, mass and drag are set, so that what they stack on the physics, as a
  // shrinking wall does with its kinematic property, comes on top of the defaults.
  _pieceLayers->Init(*this);
  GetNode().SetName(fmt::format("{}_{}", Id(), _pieceDefinition.GetName()));
}

// Readies the piece for the pool. Whatever is left here would carry over to the next use, such as
// a lock that nobody would release.
void Piece::Reset() {
  GetNode().SetName("free_Piece");
  _valid = false;
  _physicsLocks.clear();
  PieceHighlighted = {};
  // A scale transition still running would otherwise go on changing the scale after it is set to 1
  // below.
  StopTasks();

  const PhysicsGameData& physicsData = GameData::Get().PhysicsData();
  _piecePhysics->Reset(physicsData.airDrag, physicsData.airAngularDrag);
  _pieceLayers->DeInit();
  _pieceRenderer->DeInit();
  GetNode().SetLocalPosition(Vec3(0)).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
}

void Piece::OnFrame() {
  if (_valid) _pieceBehaviors->UpdateBehaviours();
}

bool Piece::IsBall() const {
  return HasActiveLayer() && ActiveLayer()->LayerType() == PieceLayerTypes::Merge;
}

bool Piece::IsPowerUp() const { return bool(_pieceLayers->GetActiveLayer<IPieceLayerPowerup>()); }

// From half a unit below the body, so that a small piece meets its own collider on the way up: that one is
// passed over. Pieces in the launcher are on another physics layer.
bool Piece::HavePieceAbove() const {
  // The cast grows with the piece: one 1.2 wide sends a sphere of radius 0.12 up 120 units. So
  // narrow a sphere finds what lies over the middle of the piece, not what merely overlaps its
  // edge.
  const float size = PieceScale().x;
  const physics::Filter pieces{Layers::Mask(Layers::PIECE_INT), physics::Triggers::Ignore};
  const Vec3 origin = _piecePhysics->Position() - axis::Up * 0.5f;
  return std::ranges::any_of(
      physics::SphereCastAll(origin, size / 10, axis::Up, size * 100, pieces),
      [this](const physics::Hit& hit) { return !hit.collider->GetNode().IsWithin(GetNode()); });
}

void Piece::DoBallsScaleTransition(float time, float previousScaleFactor, float newScaleFactor) {
  // The ratio is applied to the present scale, so going from factor 0.8 to 1.2 makes the piece 1.5
  // times as large. The previous factor must not be zero.
  Start(ScaleTo(PieceScale() * (newScaleFactor / previousScaleFactor), time));
}

Task<> Piece::ScaleTo(Vec3 endScale, float time) {
  const Vec3 startScale = PieceScale();
  // Starting at one frame's time makes the first step visible at once. With a time of zero or less
  // the loop is skipped, so there is no division by zero and the end scale is set straight away.
  for (float elapsed = frame::Delta(); elapsed < time; elapsed += frame::Delta()) {
    SetPieceScale(math::Lerp(startScale, endScale, elapsed / time));
    co_await NextFrame();
  }
  // The loop stops short of the full time, so the exact end scale is set here.
  SetPieceScale(endScale);
}

void Piece::InShooter() {
  _pieceLogic.InShooter();
  _piecePhysics->InShooter();
  _pieceRenderer->InShooter();
}

void Piece::MoveTo(Vec3 position) {
  const PieceCollider& collider = _piecePhysics->GetPieceCollider();
  if (!collider.GetCollider()) return;
  // The limit applies to the piece's edge, not its centre: with a clamp of 3 and a half-width of
  // 0.6, x = 2.9 becomes 2.4.
  const float limit = _clampXPosition - collider.BoundingBox().extents.x;
  position.x = math::Clamp(position.x, -limit, limit);
  GetNode().SetPosition(position);
}

void Piece::Shoot(Vec3 startSpeed) {
  // Marking the piece as falling is what lets its first contact with a piece or the border bring
  // it to rest in FinishFalling.
  _pieceLogic.SetFalling();
  _piecePhysics->Shoot(startSpeed);
}

void Piece::PrepareForPreviewInSpawner(bool haveRandomInitialRotation) {
  _pieceLogic.InShooter();
  _piecePhysics->PrepareForPreviewInSpawner(haveRandomInitialRotation);
}

void Piece::PrepareForSpawnFromSpawner(float defaultAngularDrag, Vec3 startSpeed) {
  _piecePhysics->PrepareForSpawnFromSpawner(defaultAngularDrag, startSpeed);
  _pieceLogic.SetFalling();
}

void Piece::Disappear() {
  _pieceLogic.SetDisappearState();
  _pieceRenderer->GoToDissapear();
}

void Piece::EnterLoadingState() {
  _pieceLogic.EnterLoadingState();
  _piecePhysics->EnterLoadingState();
}

void Piece::ExitLoadingState() {
  _pieceLogic.ExitLoadingState();
  _piecePhysics->ExitLoadingState();
  // A piece whose layer stacked the kinematic property must stay fixed, so the flag is set again
  // after the physics has left its loading state.
  if (_pieceLayers->Properties().HasStackedProperty(typeid(PiecePropertyKinematic))) {
    _piecePhysics->SetIsKinematic(true);
  }
}

void Piece::InitForUi(UIType uiType) {
  _pieceLogic.InitForUi();
  _piecePhysics->InitForUi();
  _pieceLayers->InitForUi(uiType);
  _pieceRenderer->InitForUi();
  // This comes last so that children added by the calls above are moved to the UI layer too.
  GetNode().SetLayerRecursively(Layers::UI_INT);
}

void Piece::ResetFromUi() {
  _pieceLogic.ResetFromUi();
  _piecePhysics->ResetFromUi();
  _pieceLayers->ResetFromUi();
  _pieceRenderer->ResetFromUi();
  GetNode().SetLayerRecursively(Layers::PIECE_INT);
}

// Takes the piece out of normal physics for a named reason. Reasons add up, and each call needs
// its own UnReserveAndUnlockPhysics with the same text.
void Piece::ReserveAndLockPhysics(std::string_view reason) {
  if (IsUI()) return;
  _pieceLogic.Reserve(reason);
  _physicsLocks.emplace_back(reason);
  _piecePhysics->Lock(Layers::PIECE_MERGING_INT);
}

void Piece::UnReserveAndUnlockPhysics(std::string_view reason) {
  if (IsUI()) return;
  _pieceLogic.UnReserve(reason);
  // One entry goes per call. If "a" and "b" both hold the piece, releasing "a" leaves it locked
  // until "b" is released, and a reason given twice has to be released twice.
  const auto lock = std::ranges::find(_physicsLocks, reason);
  if (lock != _physicsLocks.end()) _physicsLocks.erase(lock);
  // An eaten piece is its eater's to move.
  if (_physicsLocks.empty() && !_pieceLogic.IsEaten()) _piecePhysics->Unlock();
}

void Piece::ReadyToAct() { CallIfSet(_onReadyToAct, *this); }

void Piece::ActivateHighlight(const Material& material) {
  if (!IsDisabled()) ActiveLayer()->ActivateHighlight(material);
}

void Piece::DeactivateHighlight() {
  if (!IsDisabled()) ActiveLayer()->DeactivateHighlight();
}

Vec3 Piece::GetCenterForChainToConnect() const {
  // A disabled piece has no layer to ask, so its own position stands in.
  return IsDisabled() ? Position() : ActiveLayer()->GetCenterForChainToConnect();
}

Ref<RigidBody> Piece::PrepareForChainToConnect() {
  if (IsDisabled()) return _piecePhysics->GetRigidBody();
  return ActiveLayer()->GetRigidBodyForChainConnect();
}

void Piece::LockToStickyWall(float drag, float angularDrag, float massToAdd,
                             Ref<PieceAttachedVisual> contactVisual) {
  // With this state set, a sticky wall that does not hold the piece will not take it.
  _pieceLogic.SetStickState(PieceLogic::StickStates::STICKED);
  _piecePhysics->ResetVelocity();
  _piecePhysics->SetDrag(drag, angularDrag, true);
  _piecePhysics->SetPieceMass(_piecePhysics->PieceMass() + massToAdd);
  _pieceRenderer->SetStickyBoardWallContactVisualLayer(contactVisual);
}

// Undoes LockToStickyWall. It must get the same massToAdd, or the mass drifts with each round: 1
// plus 5 is 6, and only minus 5 brings back 1. The earlier drag is not remembered, so the caller
// passes in the values to return to.
void Piece::UnLockFromStickyWall(float drag, float angularDrag, float massToAdd) {
  // Leaving the unsticking state also makes a Release that is still waiting on the sticky wall end
  // without a second message.
  _pieceLogic.SetStickState(PieceLogic::StickStates::REGULAR);
  _piecePhysics->SetDrag(drag, angularDrag, true);
  _piecePhysics->SetPieceMass(_piecePhysics->PieceMass() - massToAdd);
  _pieceRenderer->RemoveStickyBoardWallContactVisualLayer();
}

void Piece::SetInWater(float drag, float angularDrag, Ref<PieceAttachedVisual> waterVisual) {
  _piecePhysics->SetDrag(drag, angularDrag, false);
  _pieceRenderer->SetInWater(waterVisual);
}

void Piece::SetOutOfWater(float defaultDrag, float defaultAngularDrag) {
  _piecePhysics->SetDrag(defaultDrag, defaultAngularDrag, false);
  _pieceRenderer->SetOutOfWater();
}

void Piece::FinishFalling() {
  // Contacts keep coming after the landing, and only the first may switch the physics to idle.
  if (!_pieceLogic.IsFalling()) return;
  _pieceLogic.FinishFalling();
  _piecePhysics->Idle();
}

void Piece::OnCollision(const Contact& contact) {
  // Contacts with anything but a piece or the border are dropped, so they do not end a fall.
  if (!IsWithPiece(contact) && !IsWithBorder(contact)) return;
  // The fall ends first, so behaviours and layers meet a piece that has landed.
  FinishFalling();
  const float loudEnough = GameData::Get().GetSoundSettings().MinCollisionVelocityToSound();
  if (IsBall() && math::SqrLength(contact.relativeVelocity) > loudEnough)
    SoundsSystem::Play(SoundIds::BallTouch);
  _pieceBehaviors->OnCollision(contact);
  // Border contacts reach the behaviours but not the layers.
  if (IsWithPiece(contact)) _pieceLayers->OnCollision(contact);
}

void Piece::CollisionStay(const Contact& contact) {
  // Walls are pieces too and carry the same tag, so a layer such as the sticky wall deals with
  // contacts between two pieces only.
  if (IsWithPiece(contact)) _pieceLayers->CollisionStay(contact);
}

void Piece::CollisionExit(const Contact& contact) {
  if (IsWithPiece(contact)) _pieceLayers->CollisionExit(contact);
}
