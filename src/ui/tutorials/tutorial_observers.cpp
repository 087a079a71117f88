/*
 * Completes tutorial steps by waiting for the event each step asks for. Once the services are
 * ready, an observer subscribes to the active action; when that becomes its own, OnActionStarted
 * opens a subscription group and the subclass adds its condition with Keep. The condition leads to
 * OnActionCompleted, which closes the group and tells the tutorial system, while a change to
 * another action leads to OnActionCancelled. Completing does not pass through cancelling, so a
 * step that blocks input or the launcher has to lift the block on both ways out.
 */
#include "ui/tutorials/tutorial_observers.h"

#include "board/input/gameplay_input.h"
#include "board/launcher/shooter.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/level_messages.h"
#include "pieces/live/piece.h"
#include "pieces/live/piece_physics.h"
#include "pieces/piece_messages.h"
#include "ui/boosters/booster_bar_controller.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_controller.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"

using Orvalis::ServiceLocator;
namespace messages = GlobalGameMessages::GameplayMessages;

namespace {

constexpr float kOrbUnlockSoundDelay = 1;

// The piece that a booster action names, or null with the line that says so.
Ref<Piece> FindTutorialPiece(const TutorialActionDefinition& definition) {
  // The cast is to a reference, so it throws std::bad_cast for another kind of action: the
  // observers that call this must be built with a booster action.
  const auto& boosterAction = dynamic_cast<const TutorialBoosterActionDefinition&>(definition);
  const Ref<LevelsBasedGameplay> gameplay = LevelsBasedGameplay::Current();
  const Ref<Piece> piece =
      gameplay ? gameplay->GetPiecesManager().GetPieceFinder().GetPieceByName(boosterAction.LevelPieceName)
               : nullptr;
  if (!piece) logging::Error("Tutorial Piece {} not found in the board", boosterAction.LevelPieceName);
  return piece;
}

// Moves the piece along z only, with its physics locked for the move. Lock and unlock must name
// the same holder.
void PlacePieceAtDepth(Piece& piece, float z) {
  piece.ReserveAndLockPhysics(BoosterTutorialWaitOverPieceActionObserver::TutorialBooster);
  const Vec3 position = piece.Position();
  piece.GetNode().SetPosition({position.x, position.y, z});
  piece.UnReserveAndUnlockPhysics(BoosterTutorialWaitOverPieceActionObserver::TutorialBooster);
}

// Back on the board, and falling again: a piece that the booster spares must not hang in the air.
void PutPieceBack(Ref<Piece> piece) {
  // Null is accepted, so callers can pass on a piece that was never found or has already been put
  // back.
  if (!piece) return;
  PlacePieceAtDepth(*piece, 0);
  piece->GetPiecePhysics().SetIsKinematic(false);
}

}  // namespace

// Base

Ref<LevelsBasedGameplay> TutorialActionObserver::Gameplay() { return LevelsBasedGameplay::Current(); }

void TutorialActionObserver::OnActivated() {
  // The node may be activated before the services exist, so this asks every frame. The polling
  // stops before Bind, which therefore runs once per activation.
  _waitServiceLocator = timers::EveryFrame([this] {
    if (!Orvalis::ServiceLocator::IsReady()) return;
    _waitServiceLocator.Dispose();
    Bind();
  });
}

void TutorialActionObserver::Bind() {
  _tutorialSystem = ServiceLocator::GetService<TutorialSystem>();
  _disposableAction = _tutorialSystem->ActiveTutorialAction().Subscribe(
      [this](const TutorialActionDefinition* action) { OnActiveActionChanged(action); });
}

// An observer whose action is not running ignores the changes between other actions. Null, for no
// action at all, never equals _definition and so cancels a running step.
void TutorialActionObserver::OnActiveActionChanged(const TutorialActionDefinition* action) {
  if (action == _definition) {
    _isActive = true;
    OnActionStarted();
  } else if (_isActive) {
    OnActionCancelled();
  }
}

// Ends the subscriptions without calling OnActionCancelled. IsActive keeps its value, and the
// overrides that put a piece back go by it.
void TutorialActionObserver::OnDeactivated() {
  _waitServiceLocator.Dispose();
  _disposableAction.Dispose();
  Dispose();
}

// Opens the group that Keep fills. Overrides call this first, and a group left from an earlier
// start is destroyed here with its subscriptions.
void TutorialActionObserver::OnActionStarted() { _disposable.emplace(); }

void TutorialActionObserver::OnActionCancelled() {
  _isActive = false;
  Dispose();
}

void TutorialActionObserver::OnActionCompleted() {
  // Makes a late or repeated event harmless: a step reports at most once per start, and not at all
  // while it isn't running.
  if (!_isActive) return;
  // Cleared before the system is told, because finishing changes the active action; still marked
  // active, this observer would take that change for a cancel.
  _isActive = false;
  Dispose();
  _tutorialSystem->FinishTutorialAction(*_definition);
}

// Cancels whichever sequence is running, without checking that it holds this observer's action, so
// it should be called only for a step that was active. Before Bind there is no system and nothing
// happens.
void TutorialActionObserver::CancelSequence() {
  if (!_tutorialSystem) return;
  if (TutorialSequence* sequence = _tutorialSystem->ActiveTutorialSequence().Value())
    _tutorialSystem->CancelSequence(*sequence);
}

void TutorialActionObserver::Dispose() { _disposable.reset(); }

void TutorialActionObserver::Keep(Subscription subscription) {
  // With no group open the subscription is not stored and ends with this call.
  if (_disposable) _disposable->Add(std::move(subscription));
}

// Button

void TutorialActionObserverButtonClick::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  // Held outside the group, so Dispose does not end it; completing and cancelling each remove the
  // listener themselves.
  _click = _targetButton->Clicked.Subscribe([this] { ButtonClicked(); });
}

void TutorialActionObserverButtonClick::OnActionCancelled() {
  TutorialActionObserver::OnActionCancelled();
  RemoveListener();
}

void TutorialActionObserverButtonClick::ButtonClicked() {
  OnActionCompleted();
  RemoveListener();
}

void BoosterTutorialWaitHitButtonClicked::OnActionStarted() {
  TutorialActionObserverButtonClick::OnActionStarted();
  // Looked up again by the name in this step's own definition: the observer that lifted the piece
  // holds a reference of its own and shares nothing with this one.
  _piece = FindTutorialPiece(Definition());
}

void BoosterTutorialWaitHitButtonClicked::ButtonClicked() {
  TutorialActionObserverButtonClick::ButtonClicked();
  // Emptying _piece as it is handed over keeps the same piece from being put back twice.
  PutPieceBack(std::exchange(_piece, nullptr));
}

// The aiming has closed under the step, as the quit popup closes it: nothing would end the step now.
void BoosterTutorialWaitHitButtonClicked::OnDeactivated() {
  // True only for a step that was neither completed nor cancelled. After a normal click the piece
  // is already back and the sequence must be left to go on.
  const bool cutShort = IsActive();
  TutorialActionObserverButtonClick::OnDeactivated();
  if (!cutShort) return;
  PutPieceBack(std::exchange(_piece, nullptr));
  CancelSequence();
}

// Booster piece

void BoosterTutorialWaitOverPieceActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  _piece = FindTutorialPiece(Definition());
  if (!_piece) return;
  PlacePieceAtDepth(*_piece, _pieceZOffset);
  // Without this the lifted piece would fall while the player looks for it. PutPieceBack turns it
  // off again.
  _piece->GetPiecePhysics().SetIsKinematic(true);
  Keep(_piece->PieceHighlighted.Subscribe([this] { OnPieceHighlighted(); }));
  // Comes after the lift, since the pointer is placed from where the raised piece appears on the
  // screen.
  ShowPointer();
}

void BoosterTutorialWaitOverPieceActionObserver::ShowPointer() {
  const Vec3 centre = _piece->Position();
  // The rim lies half the piece's x scale to the right: with a scale of 2 it is 1 unit from the
  // centre.
  const Vec3 rim = centre + Vec3(_piece->PieceScale().x / 2, 0, 0);
  _activeUITemplate = Instantiate(_uiTemplate, GetNode());
  if (!_activeUITemplate) return;
  _activeUITemplate->Get<TutorialTemplate>()->ShowTemplate();
  UiRect& rect = UiRect::Of(*_activeUITemplate);
  const UiRect& space = UiRect::Of(GetNode());
  const auto toLocal = [&space](Vec3 world) {
    return space.ScreenToLocal(Vec2(CinemachineCameraController::GetWorldToScreenPoint(world)))
        .value_or(Vec2(0));
  };
  const Vec2 local = toLocal(centre);
  // Kept for OnPieceHighlighted, which moves the booster's interface to the same spot.
  _piece2dPosition = Vec3(local, 0);
  rect.SetAnchoredPosition(local);
  // The pointer spans the piece, so that it can point at its rim rather than cover it.
  const float diameter = 2 * glm::distance(local, toLocal(rim));
  // Measured in the interface's own units, after the camera's projection: a centre at (100, 200)
  // and a rim at (160, 200) are 60 apart, which gives a pointer 120 wide and high.
  rect.SetSize({diameter, diameter});
}

void BoosterTutorialWaitOverPieceActionObserver::OnPieceHighlighted() {
  if (const Ref<LevelsBasedGameplay> gameplay = Gameplay())
    HudController::Of(*gameplay).GetBoosterBarController().UpdateBoosterUIPosition(Vec2(_piece2dPosition));
  // Taken out of the member first, so that a deactivation during the hide animation does not find
  // it. The callback holds its own reference and tests it, as the node may be gone by then.
  if (const Ref<Node> pointer = std::exchange(_activeUITemplate, nullptr)) {
    pointer->Get<TutorialTemplate>()->HideTemplate([pointer] {
      if (pointer) pointer->Destroy();
    });
  }
  // The piece stays lifted when this step completes; BoosterTutorialWaitHitButtonClicked lowers it
  // on the click of the use button.
  OnActionCompleted();
}

void BoosterTutorialWaitOverPieceActionObserver::OnDeactivated() {
  const bool cutShort = IsActive();
  TutorialActionObserver::OnDeactivated();
  if (const Ref<Node> pointer = std::exchange(_activeUITemplate, nullptr)) pointer->Destroy();
  // A completed step leaves its piece raised for the step that follows. Only an interrupted one
  // has to restore the board and end the sequence.
  if (!cutShort) return;
  PutPieceBack(std::exchange(_piece, nullptr));
  CancelSequence();
}

// Orb

void ButtonClickObserverWithBlockedOrb::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  // Kept for the whole step, so that the unblocking reaches the same level whose launcher was
  // blocked.
  _gameplay = Gameplay();
  if (_gameplay) _gameplay->GetShooter()->SetActionsBlocked(true);
  _click = _targetButton->Clicked.Subscribe([this] { OnClicked(); });
}

void ButtonClickObserverWithBlockedOrb::OnClicked() {
  // Lasting: the sound comes after the action has ended.
  StartLasting([]() -> Task<> {
    // The lambda captures nothing, so the coroutine can outlive both it and this observer without
    // touching either.
    co_await Seconds(kOrbUnlockSoundDelay);
    SoundsSystem::Play(SoundIds::PowerballUnlock);
  }());
  // Completing does not call OnActionCancelled, so the launcher has to be released here as well.
  UnblockOrb();
  OnActionCompleted();
  _click.Dispose();
}

void ButtonClickObserverWithBlockedOrb::OnActionCancelled() {
  UnblockOrb();
  TutorialActionObserver::OnActionCancelled();
  _click.Dispose();
}

void ButtonClickObserverWithBlockedOrb::UnblockOrb() {
  if (_gameplay) _gameplay->GetShooter()->SetActionsBlocked(false);
}

// Level

void LevelFinishedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  Keep(broker::Subscribe<messages::LevelFinishedMessage>(
      [this](const messages::LevelFinishedMessage& message) {
        // A loss leaves the subscription in place, and the step goes on waiting.
        if (message.isWin) OnActionCompleted();
      }));
}

void LevelStartedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  Keep(UiPackage::UiSystem::OnScreenActivated()
           .Where([](const Ref<UiPackage::UiScreen>& screen) { return bool(screen.As<Hud>()); })
           .Subscribe([this] { OnActionCompleted(); }));
}

void OrbFilledActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  Keep(_orbSystem->OrbActivated.Subscribe([this] { OnActionCompleted(); }));
}

// Launcher

void ShooterBallDroppedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  Keep(broker::Subscribe<messages::ShootPerformedMessage>([this] { OnActionCompleted(); }));
}

void ShooterBallsFusedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  const Ref<LevelsBasedGameplay> gameplay = Gameplay();
  if (!gameplay) return;
  Keep(gameplay->GetShooter()->BallFused.Subscribe([this] { OnActionCompleted(); }));
}

void ShooterBallsSpawnedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  const Ref<LevelsBasedGameplay> gameplay = Gameplay();
  if (!gameplay) return;
  Keep(gameplay->GetShooter()->BallSpawned.Subscribe([this] { OnActionCompleted(); }));
}

void ShooterBallsSwappedActionObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  _gameplay = Gameplay();
  if (!_gameplay) return;
  _gameplay->GetShooter()->SetShootBlocked(_blockShoot);
  // The opening time is fixed when the step starts: with a delay of 2 at time 10, a swap at 11.5
  // is ignored and the launcher stays as it was; the first swap from 12 on completes the step.
  Keep(_gameplay->GetShooter()->BallsSwapped.Subscribe([this, openAt = frame::Time() + _delay] {
    if (frame::Time() < openAt) return;
    if (_gameplay) _gameplay->GetShooter()->SetShootBlocked(false);
    OnActionCompleted();
  }));
}

// Cut short, it must not leave the launcher refusing shots.
void ShooterBallsSwappedActionObserver::OnActionCancelled() {
  TutorialActionObserver::OnActionCancelled();
  if (const Ref<LevelsBasedGameplay> gameplay = std::exchange(_gameplay, nullptr))
    gameplay->GetShooter()->SetShootBlocked(false);
}

// Templates until a click

void TutorialActionObserverCreateUiTemplateUntilButtonClicked::OnActionStarted() {
  TutorialActionObserverButtonClick::OnActionStarted();
  _activeUITemplates.clear();
  for (const std::string& key : _uiTemplates) {
    const Ref<Node> instance = Instantiate(key, GetNode());
    // A template that can't be made is skipped, and the others still appear.
    if (!instance) continue;
    _activeUITemplates.push_back(instance);
    instance->Get<TutorialTemplate>()->ShowTemplate();
  }
}

void TutorialActionObserverCreateUiTemplateUntilButtonClicked::ButtonClicked() {
  TutorialActionObserverButtonClick::ButtonClicked();
  // The list is emptied before the hiding starts, so a later deactivation does not destroy
  // templates that are still playing their hide animation.
  for (const Ref<Node>& instance : std::exchange(_activeUITemplates, {})) {
    if (!instance) continue;
    instance->Get<TutorialTemplate>()->HideTemplate([instance] {
      if (instance) instance->Destroy();
    });
  }
}

void TutorialActionObserverCreateUiTemplateUntilButtonClicked::OnDeactivated() {
  TutorialActionObserverButtonClick::OnDeactivated();
  for (const Ref<Node>& instance : std::exchange(_activeUITemplates, {})) {
    if (instance) instance->Destroy();
  }
}

// Time and touches

void TutorialActionObserverScreenClick::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  Keep(timers::EveryFrame([this] {
    const std::optional<Touch> touch = input::FindTouch(0);
    // Only the start of a touch counts: a finger already resting on the screen when the step
    // begins does not complete it.
    if (touch && touch->phase == TouchPhase::Began) OnActionCompleted();
  }));
}

void TutorialActionObserverTimer::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  // The timer belongs to the group, so cancelling or deactivating stops it before it can report.
  Keep(timers::After(_delay, [this] { OnActionCompleted(); }));
}

void TutorialActionObserverTimerBlockInput::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  _gameplay = Gameplay();
  if (!_gameplay) return;
  _gameplay->GetGameplayInput().SetIsBlocked(true);
  Keep(timers::After(_delay, [this] {
    // Lifted before the report: should completing start a step that blocks the input again, that
    // block must not be undone here.
    if (_gameplay) _gameplay->GetGameplayInput().SetIsBlocked(false);
    OnActionCompleted();
  }));
}

// Cut short, it must not leave the aiming dead.
void TutorialActionObserverTimerBlockInput::OnActionCancelled() {
  // The base call also drops the pending timer, so nothing but the lines below is left to lift the
  // block.
  TutorialActionObserver::OnActionCancelled();
  if (const Ref<LevelsBasedGameplay> gameplay = std::exchange(_gameplay, nullptr))
    gameplay->GetGameplayInput().SetIsBlocked(false);
}
