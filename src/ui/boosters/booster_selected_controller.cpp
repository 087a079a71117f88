/*
 * Runs the aiming of a booster, from the overlay's opening to its use or cancellation.
 * SelectBooster sets up the screen, the board and the input; touches then move a remembered screen
 * point, and OnFrame draws the selector towards it and refreshes the choice of pieces at
 * intervals. Use locks the input, triggers the booster and waits for its finish, while Cancel
 * closes at once. Both end in CloseOverlay, which resets the state and hands on the caller's
 * callback.
 */
#include "ui/boosters/booster_selected_controller.h"

#include "board/boosters/booster_data.h"
#include "board/boosters/boosters_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/utils/while_alive.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/effects/highlight_pieces_manager.h"
#include "level/sheets/level_records.h"
#include "level/stage/level.h"
#include "look/clips.h"
#include "look/kit.h"
#include "look/touch_manager.h"
#include "pieces/live/piece.h"
#include "publisher/ads/ad.h"
#include "ui/hud/hud_controller.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/tutorials/tutorial_templates.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr char kHide[] = "hide";
// Seconds between two refreshes of the selection while the finger rests.
constexpr float kSelectionInterval = 0.1f;
constexpr float kSelectorSpeed = 30;
constexpr float kOverlayOwnDepth = -1;

}  // namespace

void BoosterSelectedUI::Build(Node& root) {
  AddFadeTransition();
  const look::Widget screen = look::Screen(root);
  _highlightPiecesManager = root.Add<HighlightPiecesManager>();
  _selectorRoot = look::Group(screen, "Selector").GetRect();

  const look::Widget card = look::Card(screen, {1000, 236}).Straddle(anchor::Top, 0, -146);
  _boosterImage = look::Icon(card, "", 180).At(-384, 4);
  _boosterName = look::Heading(card, "").Size(720, 84).At(100, 62);
  _boosterDescription = look::Paragraph(card, "", 720).FontSize(42).At(100, -34);

  const look::Widget buttons = look::Row(screen, 40).Straddle(anchor::Bottom, 0, 124);
  _cancelButton = look::Button(buttons, "Cancel", look::Red, "ID_CANCEL").Width(380);
  _useButton = look::Button(buttons, "Use", look::Green, "ID_BOOSTER_USE").Width(380);
  BuildTutorial(screen);

  // The card and the buttons use opposite offsets, so they slide in from opposite sides and leave
  // the same way.
  constexpr Vec3 kAway{0, 320, 0};
  _animator = root.Add<Animator>();
  _animator->State("Show", clips::SlideIn(card, kAway).Add(clips::SlideIn(buttons, -kAway)));
  _animator->State("Hide", clips::SlideOut(card, kAway).Add(clips::SlideOut(buttons, -kAway)))
      .OnTrigger(kHide);
}

// A booster's first use points at a piece of the board, then lifts the use button over the blocker.
void BoosterSelectedUI::BuildTutorial(Node& screen) {
  TutorialSequence& sequence = TutorialSequence::Load("Booster");
  const TutorialActionDefinition& use = sequence.Action("Booster_Use");
  _tutorialPick = screen.Add<BoosterTutorialWaitOverPieceActionObserver>(sequence.Action("Booster_Pick"),
                                                                         tutorial_templates::kPointHand);
  _useButton->GetNode().Add<TutorialUIElement>(std::vector{&use});
  _useButton->GetNode().Add<BoosterTutorialWaitHitButtonClicked>(use, _useButton);
}

Node& BoosterSelectedUI::SelectorRoot() const { return _selectorRoot->GetNode(); }

// False as well when there is no pick observer, so the Use button is then not held back.
bool BoosterSelectedUI::AwaitsTutorialPick() const { return _tutorialPick && _tutorialPick->AwaitsPick(); }

void BoosterSelectedUI::Present(const Boosters::BoosterData& booster, bool canCancel) {
  _boosterImage->SetSprite(booster.IngameSelectedImage());
  _boosterName->SetTerm(booster.Name());
  _boosterDescription->SetTerm(booster.Description());
  _cancelButton->GetNode().SetActive(canCancel);
}

// Covers the given share of the way left, so 0.5 takes a selector at x 0 to 50 and then 75 for a
// target of 100. If the point cannot be converted, the selector stays put.
void BoosterSelectedUI::MoveSelector(Vec2 screenPoint, float fraction) {
  if (const auto target = UiRect::Of(GetNode()).ScreenToLocal(screenPoint)) {
    _selectorRoot->SetAnchoredPosition(glm::mix(_selectorRoot->AnchoredPosition(), *target, fraction));
  }
}

void BoosterSelectedUI::SetSelectorPosition(Vec2 uiPoint) { _selectorRoot->SetAnchoredPosition(uiPoint); }

// A used booster passes here twice, at the press of Use and again when the overlay closes after
// the effect.
void BoosterSelectedUI::HideScreen() {
  SelectorRoot().SetActive(false);
  _animator->SetTrigger(kHide);
  DisableInput();
}

void BoosterSelectedController::Init(LevelsBasedGameplay& gameplay,
                                     std::function<void(Boosters::BoosterTypes)> onTriggerBooster) {
  _gameplay = gameplay;
  _onTriggerBooster = std::move(onTriggerBooster);
  // Set again for each level; the first selection uses it up.
  firstBoosterUsedInLevel = true;
}

void BoosterSelectedController::Deinit() {
  // The callback is not run here, so tearing down the level does not resume play through it.
  if (IsBoosterSelected()) CloseOverlay(nullptr);
}

bool BoosterSelectedController::DecideTutorial() {
  if (!ServiceLocator::GetService<GameSettings>()->DebugSettings().testLevelDefinition.empty()) return false;
  // Cleared before the checks that follow, so only the first selection in a level can be a
  // tutorial, even if it turns out not to be one.
  if (!std::exchange(firstBoosterUsedInLevel, false)) return false;
  const auto* config =
      Boosters::BoostersSystem::GetTutorialConfig(_selectedBooster->Type(), /*ignoreCase=*/true);
  // Away from its level the tutorial cannot run, and the player would be left without a way to cancel.
  if (!config || !config->isAvailable || config->unlockLevel != _gameplay->CurrentLevel()->LevelNumber())
    return false;
  const std::string tutorialID = "Tutorial_" + config->affectedBooster;
  const Ref<TutorialSystem> tutorials = ServiceLocator::GetService<TutorialSystem>();
  // Without its sequence no piece is shown, and aiming with no way back would find nothing to hit.
  const TutorialSequence* running = tutorials->ActiveTutorialSequence().Value();
  return !tutorials->IsTutorialFinished(tutorialID) && running && running->TutorialID() == tutorialID;
}

void BoosterSelectedController::SelectBooster(Boosters::BoosterData& booster, Action onSelectionFinished) {
  if (IsBoosterSelected()) return;
  // Set before DecideTutorial, which reads the booster's type from it.
  _selectedBooster = booster;
  _onSelectionFinished = std::move(onSelectionFinished);
  // Taken once per selection; touches are tested against these bounds until the overlay closes.
  _boardBounds = _gameplay->CurrentLevel()->GetBoardCurrentBounds(0);

  const bool isTutorial = DecideTutorial();
  _boosterSelectedUI = UiSystem::ShowScreen<BoosterSelectedUI>();
  // During a tutorial there is no Cancel button.
  _boosterSelectedUI->Present(booster, !isTutorial);
  if (!isTutorial) AD::DelayOpenPlaque(ADName::activity_win, 1);
  if (!booster.PreviewTemplate().empty())
    _previewInstance = Instantiate(booster.PreviewTemplate(), _boosterSelectedUI->SelectorRoot());
  _boosterSelectedUI->SelectorRoot().SetActive(true);
  UiRect::Of(_boosterSelectedUI->SelectorRoot()).SetAnchoredPosition({0, 0});

  booster.ActivateInBoard(_boosterSelectedUI->GetHighlightPiecesManager(), _gameplay->GetPiecesManager(),
                          _gameplay->CameraController(), isTutorial);
  // Aiming starts at the middle of the screen, at (540, 960) for 1080 by 1920 pixels, until a
  // touch on the board moves it.
  _lastMousePos = CinemachineCameraController::GetCamera()->PixelSize() * 0.5f;
  // Gives the Use button its right state before the first frame and starts the interval.
  RefreshSelection();

  HudController& hud = HudController::Of(*_gameplay);
  hud.ShowLevelBackgroundOverlay(isTutorial ? booster.CameraTutorialBackgroundOffset() : kOverlayOwnDepth);
  hud.RealHideHud(false);
  ListenToInput();
}

void BoosterSelectedController::ListenToInput() {
  using Touches::TouchManager;
  _input.Add(_boosterSelectedUI->UseButton().Clicked.Subscribe([this] { OnUseBoosterButtonPressed(); }));
  _input.Add(
      _boosterSelectedUI->CancelButton().Clicked.Subscribe([this] { OnCancelBoosterButtonPressed(); }));
  // All three touch events feed one handler, so a drag, a resting finger and a quick tap all aim.
  for (auto* event :
       {&TouchManager::TouchMoveEvent(), &TouchManager::TouchHoldEvent(), &TouchManager::TouchEndedEvent()}) {
    _input.Add(event->Subscribe([this](const Touches::TouchInfo& touch) { MovePosition(touch.position); }));
  }
}

bool BoosterSelectedController::IsInsideBoard(Vec2 screenPoint) const {
  // The negated depth of the camera is its distance to the plane z = 0: a z of -20 gives 20.
  const float distance = -CinemachineCameraController::GetCameraPos().z;
  const Vec3 point =
      CinemachineCameraController::GetWorldPosFromScreenPos(screenPoint.x, screenPoint.y, distance);
  // The depth is taken from the bounds' own centre, so x and y alone decide.
  return _boardBounds.Contains({point.x, point.y, _boardBounds.center.z});
}

void BoosterSelectedController::MovePosition(Vec2 screenPoint) {
  // A touch off the board, such as one on the buttons, leaves the last aim as it was.
  if (UiSystem::Instance()->TouchBlocker().IsActive() || !IsInsideBoard(screenPoint)) return;
  // Makes the next frame refresh the selection instead of waiting out the interval.
  _checkSelectedBallsTime = 0;
  _lastMousePos = screenPoint;
}

void BoosterSelectedController::OnFrame() {
  // Once the booster is triggered, the aim stays fixed until the overlay closes.
  if (!IsBoosterSelected() || !_boosterSelectedUI || _triggeringBooster) return;
  // Every frame, so that it also arrives after the shortest tap.
  _boosterSelectedUI->MoveSelector(_lastMousePos, math::Clamp01(frame::Delta() * kSelectorSpeed));
  _checkSelectedBallsTime -= frame::Delta();
  if (_checkSelectedBallsTime > 0) return;
  // First, so that Use is ready as soon as a tutorial's piece is picked.
  if (const Ref<Piece> piece = _selectedBooster->CalculatePieceUnderFinger(_lastMousePos))
    piece->ActivateUnderBoosterFinger();
  RefreshSelection();
}

void BoosterSelectedController::RefreshSelection() {
  const bool selected = !_selectedBooster->SelectPieces(_lastMousePos, false).empty();
  // Another piece may be in reach as well, but the tutorial's next step is on the one it shows.
  _boosterSelectedUI->UseButton().SetInteractable(selected && !_boosterSelectedUI->AwaitsTutorialPick());
  _checkSelectedBallsTime = kSelectionInterval;
}

void BoosterSelectedController::OnUseBoosterButtonPressed() {
  // Dropping the subscriptions first keeps a second press or a late touch from changing the shot
  // under way.
  _input.Clear();
  _triggeringBooster = true;
  HudController::Of(*_gameplay).ShowLevelBackgroundOverlay(kOverlayOwnDepth);
  // Before the trigger, so that the effect and the crush agree on a piece.
  _selectedBooster->SelectPieces(_lastMousePos, true);
  // The finish must not arrive before Trigger returns, because it closes the overlay and clears
  // the booster and screen that the next two lines use.
  _selectedBooster->Trigger(WhileAlive(this, &BoosterSelectedController::OnTriggerFinished));
  // Here the bar announces the use and takes one booster from the inventory.
  _onTriggerBooster(_selectedBooster->Type());
  _boosterSelectedUI->HideScreen();
}

void BoosterSelectedController::OnCancelBoosterButtonPressed() {
  _boosterSelectedUI->SelectorRoot().SetActive(false);
  RemoveBoosterSelectedScreen();
}

void BoosterSelectedController::OnTriggerFinished() {
  // CloseOverlay clears the flag, so a finish that comes after the overlay was closed some other
  // way does not close a later selection that is still being aimed.
  if (_triggeringBooster) RemoveBoosterSelectedScreen();
}

void BoosterSelectedController::RemoveBoosterSelectedScreen() {
  // Makes a repeated call harmless, as when the bar is disabled with no aiming open.
  if (!IsBoosterSelected()) return;
  HudController::Of(*_gameplay).HideLevelBackgroundOverlay();
  _gameplay->GetHudController().RealShowHud(true);
  // The callback is taken out of the member as it is passed on, so it cannot be handed over twice.
  CloseOverlay(std::exchange(_onSelectionFinished, nullptr));
}

void BoosterSelectedController::CloseOverlay(Action onClosed) {
  _input.Clear();
  _triggeringBooster = false;
  // Needs a selected booster, which both callers check. The members are emptied before the
  // callback can run, so it may start a new selection.
  std::exchange(_selectedBooster, nullptr)->DeactivateFromBoard();
  if (const Ref<Node> preview = std::exchange(_previewInstance, nullptr)) preview->Destroy();
  const Ref<BoosterSelectedUI> screen = std::exchange(_boosterSelectedUI, nullptr);
  // If the screen is already gone there is no closing to wait for, and the callback runs at once.
  if (!screen) return CallIfSet(onClosed);
  screen->HideScreen();
  UiSystem::CloseScreen<BoosterSelectedUI>(std::move(onClosed));
}
