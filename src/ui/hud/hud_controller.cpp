/*
 * Lets the level drive its HUD: moves, goals, offers, the score and the flights to a goal or the
 * orb. Init preloads the Hud screen and hooks its widgets to the gameplay; ShowHud and HideHud
 * open and close the screen, while RealShowHud and RealHideHud only slide the widgets. Pieces that
 * fly to a goal or the orb are display pieces, destroyed on landing before the caller's callback
 * runs. _hud is set by Init or ShowHud and emptied by Deinit, and the methods that do not test it
 * need it set.
 */
#include "ui/hud/hud_controller.h"

#include "board/boosters/prelevel_boosters_system.h"
#include "board/pieces/pieces_manager.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/boosters/pre_level_booster_settings.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/score/clear_score_ui.h"
#include "level/stage/level.h"
#include "online/ads/ads_system.h"
#include "pieces/live/piece.h"
#include "ui/boosters/booster_bar_controller.h"
#include "ui/goals/goals_ui.h"
#include "ui/hud/hud.h"
#include "ui/hud/offers/rv_offers.h"
#include "ui/hud/orb/orb_ui.h"
#include "ui/hud/settings_ui.h"
#include "ui/level_end/banner_screens.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

// The banners that pass over a level being played.
Observable<> BannersShown() {
  return UiSystem::OnScreenActivated()
      .Where([](const Ref<UiPackage::UiScreen>& screen) {
        return screen && (screen.As<CelebrationScreen>() || screen.As<LastGoalScreen>() ||
                          screen.As<LastMovesScreen>());
      })
      .Select([](const Ref<UiPackage::UiScreen>&) { return Unit{}; });
}

}  // namespace

HudController& HudController::Of(LevelsBasedGameplay& gameplay) {
  // A cast to a reference: it throws std::bad_cast if the gameplay holds another kind of HUD
  // controller.
  return dynamic_cast<HudController&>(gameplay.GetHudController());
}

HudController::HudController(LevelsBasedGameplay& gameplay)
    : _gameplay(gameplay), _boosterBarController(std::make_unique<BoosterBarController>()) {}

HudController::~HudController() = default;

void HudController::Init(bool exitActive, std::function<void(bool)> onSettings,
                         std::function<void(bool)> onBackToGameplay, std::function<void(bool)> retryLevel,
                         Action onQuitLevel, std::function<void(PreLevelBoosterType)> onRVShooterUi,
                         Action onRVOrbUi, float orbMaxTimeToFill, std::function<void(bool)> onRVStarted) {
  // Comes first, because the steps below reach their widgets through _hud.
  _hud = UiSystem::PreloadScreen<Hud>();
  _animator = _hud->GetNode().Get<Animator>();
  _boosterBarController->Init(*this, _hud->GetBoosterBarUI(), _gameplay);
  _movesUiController.Init(_hud->GetMovesUi());
  // In level 1 this is true, and OpenQuitPopup then does nothing.
  const bool firstLevel = PlayerData::Current().GetPlayerProgressionData().CurrentLevel() == 1;
  _gameplaySettingsController.Init(exitActive, _hud->GetSettingsUI(), std::move(onSettings),
                                   std::move(onBackToGameplay), std::move(retryLevel), std::move(onQuitLevel),
                                   firstLevel);
  _hud->GetOrbUi().SetMaxTimeToFill(orbMaxTimeToFill);
  _hud->GetGoalsUi().Init(_gameplay.GetGoalsSystem().CurrentGoals());

  _hud->SwapBallRvui().Init(_gameplay.GetShooter());
  // With no booster to offer, the shooter offer is left without its Init.
  if (const auto* booster = PreLevelBoosterSettings::Instance().RvShooterRandomBooster()) {
    // onRVStarted is passed as a copy because the orb's offer below needs it too.
    _hud->GetRvShooterUi().Init(booster->Icon(), booster->Type(), WantsHandHint(RvGameplayType::Shooter),
                                std::move(onRVShooterUi), onRVStarted);
  }
  _hud->GetRvOrbUi().Init(WantsHandHint(RvGameplayType::Orb), std::move(onRVOrbUi), onRVStarted);

  _hud->GetClearScoreUi().Init(BannersShown());
  _hud->GetClearScoreUi().Show();
  UpdateAllGoals();
}

void HudController::Deinit() {
  if (_hud) {
    // HideHud finds the screen through _hud, so the reference is emptied last. The controllers
    // below are shut down even if there was no HUD.
    _hud->Deinit();
    HideHud(_gameplay.IsRetry());
    _hud = nullptr;
  }
  _boosterBarController->Deinit();
  _movesUiController.Deinit();
  _gameplaySettingsController.Deinit();
}

// Prepares the same HUD for another try: flights to the goals are ended without their callbacks,
// the orb is reset and the ball swap gets the shooter again.
void HudController::Reset() {
  _gameplaySettingsController.EnableInteraction();
  if (!_hud) return;
  _hud->GetGoalsUi().RemoveProjectiles();
  _hud->GetOrbUi().Reset();
  _hud->SwapBallRvui().Init(_gameplay.GetShooter());
  _boosterBarController->GetBoosterSelectedController().firstBoosterUsedInLevel = true;
}

void HudController::Refresh() {
  // The level has been built again, and its goals may be new objects.
  ResetGoalsUi();
  _movesUiController.SetRemainingMoves();
}

void HudController::OnFrame() { _boosterBarController->GetBoosterSelectedController().OnFrame(); }

bool HudController::IsHudVisible() const { return _hud && _hud->IsVisible(); }

void HudController::ShowHud() {
  // A Hud already in the stack is used again; a new show is asked for only when there is none.
  _hud = UiSystem::GetStackedUiScreen<Hud>();
  if (!_hud) _hud = UiSystem::ShowScreen<Hud>();
  _gameplaySettingsController.EnableInteraction();
  // The hints are worked out again, as an offer may have been used since Init.
  _hud->GetRvShooterUi().UpdateShowHand(WantsHandHint(RvGameplayType::Shooter));
  _hud->GetRvOrbUi().UpdateShowHand(WantsHandHint(RvGameplayType::Orb));
  RealShowHud(true);
}

void HudController::HideHud(bool isRetry) {
  if (!IsHudVisible()) return;
  isRetry ? UiSystem::InstantCloseScreen<Hud>() : UiSystem::CloseScreen<Hud>();
}

// The screen itself stays open; only the animator's bool and the buttons change, and the shooter
// too if asked.
void HudController::RealShowHud(bool showShooter) {
  SetWidgetsVisible(true);
  if (showShooter) _gameplay.ShowShooter();
}

void HudController::RealHideHud(bool hideShooter) {
  SetWidgetsVisible(false);
  if (hideShooter) _gameplay.HideShooter(nullptr);
}

void HudController::SetWidgetsVisible(bool visible) {
  if (!_hud) return;
  visible ? _hud->EnableButtons() : _hud->DisableButtons();
  _animator->SetBool(Hud::Visible, visible);
}

void HudController::EnableButtons() {
  _boosterBarController->EnableBoosters();
  if (_hud) _hud->EnableButtons();
}

// Also locks the boosters, which SetWidgetsVisible leaves alone.
void HudController::DisableButtons() {
  _boosterBarController->DisableBoosters();
  if (_hud) _hud->DisableButtons();
}

void HudController::ShowBottomHud(bool show) { _hud->BottomPanel().SetActive(show); }

bool HudController::WantsHandHint(RvGameplayType rvType) const {
  const AdsData& ads = PlayerData::Current().GetAdsData();
  // Anything but Orb is read as the shooter's offer. The hint shows only until its offer has been
  // used once and only while a rewarded video is ready: unused but with no video gives false.
  const bool used = rvType == RvGameplayType::Orb ? ads.RvOrbUsed() : ads.RvShooterUsed();
  return !used && ServiceLocator::GetService<Orvalis::AdsSystem>()->IsRewardedVideoAvailable();
}

void HudController::ShowRv(bool active, RvGameplayType rvType) {
  if (!_hud || !ServiceLocator::GetService<Orvalis::AdsSystem>()->CanShowGameplayRVs()) return;
  if (rvType == RvGameplayType::Orb) _hud->GetRvOrbUi().Show(active);
  if (rvType == RvGameplayType::Shooter) _hud->GetRvShooterUi().Show(active);
}

void HudController::ShowLevelBackgroundOverlay(float offset) {
  _gameplay.CurrentLevel()->ShowLevelBackgroundOverlay(offset);
}

void HudController::HideLevelBackgroundOverlay() { _gameplay.CurrentLevel()->HideLevelBackgroundOverlay(); }

void HudController::OnLevelEnd() {
  _gameplaySettingsController.CloseAndDisableInteraction();
  if (_hud) _hud->OnLevelEnd();
}

void HudController::OnLevelWon() {
  _gameplaySettingsController.CloseAndDisableInteraction();
  // Uses the trigger and not the Visible bool, which would slide the counters out as well.
  _animator->SetTrigger(Hud::EndLevelSequence);
}

void HudController::SetMoves(int moves, bool animated) { _movesUiController.SetMoves(moves, animated); }

void HudController::UpdateShoot(bool animated) {
  // Dropping to 0 moves closes the settings panel and locks it; UpdateMoves unlocks it again.
  if (_movesUiController.UpdateMoves(animated) == 0) _gameplaySettingsController.CloseAndDisableInteraction();
}

void HudController::PunchMoves() { _movesUiController.SetPunchEffect(); }

void HudController::UpdateMoves() {
  if (!_hud) return;
  _movesUiController.SetRemainingMoves();
  _gameplaySettingsController.EnableInteraction();
}

Ref<Node> HudController::GetMovesUITransform() const { return _movesUiController.TextTransform(); }

// Without a HUD the change is dropped; the next Init draws all goals afresh.
void HudController::UpdateGoal(const GoalDefinition& goal, bool playFeedback) {
  if (_hud) _hud->GetGoalsUi().UpdateGoalUi(goal, playFeedback);
}

void HudController::UpdateAllGoals() {
  if (_hud) _hud->GetGoalsUi().UpdateAllGoalsUi(_gameplay.GetGoalsSystem().CurrentGoals());
}

// Follows the order of calls that GoalsUi asks of its holder, with Deinit first since Init has run
// before.
void HudController::ResetGoalsUi() {
  GoalsUi& goals = _hud->GetGoalsUi();
  goals.Deinit();
  goals.Init(_gameplay.GetGoalsSystem().CurrentGoals());
  goals.Show();
}

// The board's own piece becomes the display piece and flies itself, so no copy is made; it is
// destroyed on landing.
void HudController::MoveToGoal(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone) {
  _gameplay.GetPiecesManager().ChangePieceToUI(*piece);
  PieceToGoalAnimation(piece, goal, std::move(onAnimationDone));
}

// A copy flies and the piece stays where it is for the caller to deal with.
void HudController::CreateUiPieceAndMoveToGoal(Ref<Piece> piece, GoalDefinition& goal,
                                               GoalAction onAnimationDone) {
  // Uses the piece's own look only if its active layer asks for it; a piece without an active
  // layer flies as the goal's piece.
  const bool asItself =
      piece->HasActiveLayer() && piece->ActiveLayer()->UsePieceDefWhenBeingaGoalProjectile();
  const PieceDefinition& definition = asItself ? piece->GetPieceDefinition() : goal.PieceDef();
  PieceToGoalAnimation(CreateFlyingCopy(*piece, definition), goal, std::move(onAnimationDone));
}

Ref<Piece> HudController::CreateFlyingCopy(Piece& piece, const PieceDefinition& definition) {
  Piece& copy = _gameplay.GetPiecesManager().CreatePieceForUi(definition, UIType::Gameplay);
  // Takes over rotation and position so that the copy starts where the original stands.
  copy.GetNode().SetLocalRotation(piece.GetNode().LocalRotation()).SetPosition(piece.Position());
  return copy;
}

// piece must be a display piece, as land hands it to DestroyUiPiece.
void HudController::PieceToGoalAnimation(Ref<Piece> piece, GoalDefinition& goal, GoalAction onAnimationDone) {
  // The goal's icon keeps it alive for as long as anything flies to it.
  const Action land = [pieces = Ref(&_gameplay.GetPiecesManager()), piece, &goal, onAnimationDone] {
    pieces->DestroyUiPiece(piece);
    CallIfSet(onAnimationDone, goal);
  };
  // Pieces of the layout can match while the goals are still being presented, with no HUD to fly over.
  if (!IsHudVisible()) return land();
  _hud->GetGoalsUi().PieceToGoalAnimation(piece, goal, _gameplay.CameraController(), land);
}

void HudController::UpdateOrbSlider(float progress) {
  if (_hud) _hud->GetOrbUi().UpdateOrbSlider(progress);
}

void HudController::PlayMergeToOrbFeedback(Vec3 worldPos, float valueToAdd, int chainCount,
                                           int tierPiecCreated, std::function<void(float)> onFeebackFinish) {
  // Without a HUD on view the full value goes to the callback at once, so 0.2 still arrives as 0.2
  // and nothing is lost.
  if (!IsHudVisible()) return CallIfSet(onFeebackFinish, valueToAdd);
  _hud->GetOrbProjectilesController().PlayMergeToOrbFeedback(
      worldPos, _gameplay.CameraController(), valueToAdd, chainCount, tierPiecCreated, onFeebackFinish);
}

void HudController::PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                                   ConvertAction onFeebackFinish) {
  // The conversion must happen even with nothing to show, so the callback gets the piece and the
  // layer straight away.
  if (!IsHudVisible()) return CallIfSet(onFeebackFinish, piece, layerToAdd);
  _hud->GetOrbProjectilesController().PlayOrbConvertingPieceFeedback(
      piece, layerToAdd, _gameplay.CameraController(), onFeebackFinish);
}

void HudController::PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece,
                                                          PieceLayerTypes layerToAdd,
                                                          ConvertAction onFeebackFinish) {
  // originPos matters only to the flight, so the shortcut drops it.
  if (!IsHudVisible()) return CallIfSet(onFeebackFinish, piece, layerToAdd);
  _hud->GetOrbProjectilesController().PlayPresentBoxConvertingPieceFeedback(
      originPos, piece, layerToAdd, _gameplay.CameraController(), onFeebackFinish);
}

void HudController::MoveToOrb(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone) {
  // The copy is made first because it reads the piece's definition, rotation and position, and the
  // next line destroys the piece.
  const Ref<Piece> copy = CreateFlyingCopy(*piece, piece->GetPieceDefinition());
  _gameplay.GetPiecesManager().DestroyPiece(*piece);
  PieceToOrbAnimation(copy, boardCenter, std::move(onAnimationDone));
}

// Needs _hud set. The callback comes after the flying copy is destroyed, as with a goal.
void HudController::PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, Action onAnimationDone) {
  _hud->GetOrbUi().PieceToOrbAnimation(piece, boardCenter, _gameplay.CameraController(),
                                       [pieces = Ref(&_gameplay.GetPiecesManager()), piece, onAnimationDone] {
                                         pieces->DestroyUiPiece(piece);
                                         CallIfSet(onAnimationDone);
                                       });
}

// The score calls from here on read the HUD directly and need it set, apart from
// ClearScoreHideOnTopOfOverlay.
int HudController::GetClearScoreScoreShown() const { return _hud->GetClearScoreUi().ScoreShown(); }

Vec3 HudController::GetClearScoreScorePosition() const { return _hud->GetClearScoreUi().TextPosition(); }

void HudController::ClearScoreOnEndGameSequenceStart(float timeRequiredToDecrease, int score) {
  _hud->GetClearScoreUi().OnEndGameSequenceStart(timeRequiredToDecrease, score);
}

void HudController::ClearScoreShowOnTopOfOverlay(int index) { _hud->ClearScoreShowOnTopOfOverlay(index); }

void HudController::ClearScoreHideOnTopOfOverlay(int index) {
  // Tested so that lowering is also allowed after Deinit has emptied _hud.
  if (_hud) _hud->RestoreScoreShowOnTopOfOverlay(index);
}

void HudController::DEBUG_ClearScoreAddScoreFor3Stars() { _hud->GetClearScoreUi().DEBUG_AddScoreFor3Stars(); }

void HudController::DEBUG_ResetClearScoreAnims() { _hud->RestoreScoreShowOnTopOfOverlay(); }
