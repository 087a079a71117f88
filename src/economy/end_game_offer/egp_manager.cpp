/*
 * Carries an end-game offer from the choice of its package to the continued level. ShowEGP picks
 * one of two screens and draws the boosters that go with it; a purchase then leads to AnimateEgp,
 * the balls, the boosters if coins were paid, and EGPFinishState, each step started by the
 * callback of the one before. The drawn boosters and the way of paying are kept in members,
 * because the later steps read them. What AnimateEgp changes in cameras and layers, EGPFinishState
 * puts back.
 */
#include "economy/end_game_offer/egp_manager.h"

#include "board/boosters/boosters_system.h"
#include "board/launcher/shooter.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/layers.h"
#include "core/utils/while_alive.h"
#include "economy/end_game_offer/egp_animations.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/end_game_offer/egp_screen_rv.h"
#include "economy/end_game_offer/egp_settings.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "level/camera/cinemachine_camera_controller.h"
#include "level/controller/level_snapshot.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/progression/bonus_levels.h"
#include "level/rules/goals/goals_system.h"
#include "level/sequences/level_end_actions.h"
#include "ui/boosters/booster_bar_controller.h"
#include "ui/hud/hud_controller.h"
#include "ui/screens/ui_system.h"

using UiPackage::UiSystem;

namespace {

Node& EffectsParent() { return UiSystem::Instance()->GetCanvas()->GetNode(); }

}  // namespace

EGPManager::EGPManager() = default;
EGPManager::~EGPManager() = default;

// Must come before ShowEGP, which uses both members without checking them.
void EGPManager::Init(Ref<LevelsBasedGameplay> gameplay) {
  _gameplay = gameplay;
  _egpScreenController = std::make_unique<EgpScreenController>(gameplay);
}

void EGPManager::ShowEGP(Action onFinishCallback, Action onCloseCallback) {
  // AddIngameBooster appends to this list, so an entry left from the last offer would be shown and
  // used again.
  _currentPreNBoosters.clear();
  _onFinishCallback = std::move(onFinishCallback);

  const EgpSettings& settings = EgpSettings::Get();
  // Both kinds of offer count together, so 0 means that none has been taken in this level
  // snapshot.
  const int count = LevelSnapshot::Get().RvEgpsDone().Value() + LevelSnapshot::Get().CoinsEgpsDone().Value();
  const ProductPtr package = settings.GetPackageByEGP(count);
  // Having nothing to offer ends like a closed offer: the close callback runs and no screen
  // appears.
  if (!package) return CallIfSet(onCloseCallback);
  // Without StaggeredRvegp only the first offer can use the RV screen. With a count of 2 and that
  // setting off, the paid screen is shown.
  if (settings.ShowRvScreen() && (count == 0 || settings.StaggeredRvegp())) {
    ShowRVEgp(package, std::move(onCloseCallback));
  } else {
    ShowPaidEgp(package, count, std::move(onCloseCallback));
  }
}

void EGPManager::ShowRVEgp(const ProductPtr& package, Action onCloseCallback) {
  const EgpSettings& settings = EgpSettings::Get();
  // This screen has room for one kind, so a single draw decides them all.
  if (const int amount = package->GetAmount(ERewardType::EgpPrelevelBoosters); amount > 0) {
    _currentPreNBoosters =
        settings.GetPrelevelBoostersForCurrentGoals(1, _gameplay->GetGoalsSystem().CurrentGoals());
    // The package's amount replaces the drawn one: 3 means three of a single kind here, while
    // ShowPaidEgp passes the 3 on as the number to draw.
    _currentPreNBoosters.front().Amount = amount;
  }
  // Has to follow the draw, which assigns the whole list and would wipe out an entry added
  // earlier.
  AddIngameBooster(*package);

  UiSystem::ShowScreen<EGPScreenRV>([&](EGPScreenRV& screen) {
    screen.SetProductPackageDefinition(package, settings.MovesForRvEGP());
    screen.SetBoostersForCoinsPanel(_currentPreNBoosters);
    screen.SetupCallbacks(WhileAlive(this, &EGPManager::AnimateEgp), onCloseCallback);
  });
}

void EGPManager::ShowPaidEgp(const ProductPtr& package, int count, Action onCloseCallback) {
  _currentPreNBoosters = EgpSettings::Get().GetPrelevelBoostersForCurrentGoals(
      package->GetAmount(ERewardType::EgpPrelevelBoosters), _gameplay->GetGoalsSystem().CurrentGoals());
  AddIngameBooster(*package);
  _egpScreenController->ShowScreen(count, package, _currentPreNBoosters,
                                   WhileAlive(this, &EGPManager::AnimatePaidEgp), std::move(onCloseCallback));
}

void EGPManager::AddIngameBooster(const ProductPackageDefinition& package) {
  const auto booster = EgpSettings::GetIngameBoosterForCurrentGoals(
      package.GetAmount(ERewardType::EgpIngameBoosters), _gameplay->GetGoalsSystem().CurrentGoals());
  if (booster) _currentPreNBoosters.push_back(*booster);
}

void EGPManager::AnimateEgp(bool paidWithCoins) {
  _paidWithCoinsEgp = paidWithCoins;
  SoundsSystem::PlayMusic(SoundIds::MusicLevel);
  CinemachineCameraController& cameras = _gameplay->CameraController();
  // One above the level's UI camera, so that the canvas holding the effects is drawn after it.
  UiSystem::Instance()->SetCameraDepth(cameras.GetUICamera()->depth + 1);
  cameras.EnableUICamera();
  _gameplay->GetShooter()->SetShooterLayer(Layers::UI_INT);
  ShowBallsAnimation();
}

void EGPManager::ShowBallsAnimation() {
  const bool fruits = IsBonusLevelOn();
  // Boosters are shown only for an offer paid with coins. Otherwise the balls lead straight to
  // EGPFinishState.
  const bool hasBoosters = _paidWithCoinsEgp && !_currentPreNBoosters.empty();
  Instantiate<EGPExtraBalls>(fruits ? EGPExtraBalls::kFruitsTemplate : EGPExtraBalls::kTemplate,
                             EffectsParent())
      ->Init(
          WhileAlive(this, &EGPManager::OnStartAddingBalls),
          WhileAlive(this, hasBoosters ? &EGPManager::ShowPowerUpsAnimation : &EGPManager::EGPFinishState));
}

void EGPManager::OnStartAddingBalls(float timeLeft) {
  const int moves = LevelSnapshot::Get().RemainingMoves() + LevelSnapshot::Get().EGPMoves();
  // Also keeps the division below from having zero as its divisor.
  if (moves <= 0) return;
  // The time left is split evenly: 5 moves in 0.6 seconds take 0.12 seconds each. The handle is
  // kept so that EGPFinishState can stop the count.
  _countingMoves = Start(HudController::Of(*_gameplay)
                             .GetMovesUiController()
                             .AddBallsAnimatedRoutine(moves, timeLeft / static_cast<float>(moves)));
}

void EGPManager::ShowPowerUpsAnimation() {
  Instantiate<EGPExtraPowerUps>(EGPExtraPowerUps::kTemplate, EffectsParent())
      ->Init(_currentPreNBoosters, WhileAlive(this, &EGPManager::EGPFinishState));
}

void EGPManager::EGPFinishState() {
  // At a low frame rate the count lags behind the clip, and would write over the true number.
  _countingMoves.Stop();
  _gameplay->ContinueLevel(_paidWithCoinsEgp);
  UiSystem::Instance()->ResetCameraDepth();
  _gameplay->CameraController().DisableUICamera();
  _gameplay->GetShooter()->SetShooterLayer(Layers::DEFAULT_INT);

  // Looks for the first entry that the booster bar can use and returns with it, so later entries
  // are not activated here. The finish callback is then handed to the bar instead of being run
  // below. Without payment in coins every entry is skipped.
  for (const RewardDefinition& reward : _currentPreNBoosters) {
    const Boosters::BoosterTypes booster = Boosters::BoostersSystem::GetBoosterType(reward.Type);
    if (!_paidWithCoinsEgp || booster == Boosters::BoosterTypes::INVALID) continue;
    DisableGameLooseEffect();
    return HudController::Of(*_gameplay)
        .GetBoosterBarController()
        .ActivateBooster(booster, _onFinishCallback);
  }
  CallIfSet(_onFinishCallback);
}

// The leading colons in the body pick the class, whose name this method hides.
void EGPManager::DisableGameLooseEffect() {
  ::DisableGameLooseEffect colours;
  colours.Inject(_gameplay);
  colours.Execute().Result();
}
