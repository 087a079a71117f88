#include <algorithm>
#include <optional>

#include "city/build/build_mode.h"
#include "city/build/tutorial_pointer.h"
#include "city/citizens/citizens_manager.h"
#include "city/controller/building_randomizer.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_logic.h"
#include "city/stash/building_stash.h"
#include "city/state/city_settings.h"
#include "city/town_features.h"
#include "core/messages/meta_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/coin_transactions.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "economy/main_screen/home_screen_parts.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "level/effects/haptic_manager.h"
#include "level/level_messages.h"
#include "level/rules/score/game_score_system.h"
#include "live/features_system.h"
#include "ui/tutorials/tutorial_panel.h"
#include "ui/tutorials/tutorial_system.h"

namespace CityBuilder {

namespace {

using Orvalis::ServiceLocator;

constexpr float kFirstTutorialDuration = 3;
constexpr float kSecondsBetweenPages = 0.3f;

// The stars won since the home screen's star bar last took some in; none without a bar.
int StarsEarned(const MainScreen& home) {
  const Ref<HomeStarBar> bar = home.GetStarBar();
  return bar ? bar->StarsWaiting() : 0;
}

bool HasBarReachedNextReward(const MainScreen& home) {
  const Ref<HomeStarBar> bar = home.GetStarBar();
  return bar && bar->HasReachedNextReward();
}

Ref<FeaturesSystem> Features() { return ServiceLocator::GetService<FeaturesSystem>(); }

Ref<TutorialSystem> Tutorials() { return Orvalis::ServiceLocator::GetService<TutorialSystem>(); }

// The town records the player's level as seen, but never goes back below a level that it holds: a town that
// came back from the server may be ahead of the level that this device knows of yet, and has paid the
// level-ups up to its own. Taking the lower one would pay them again once the level comes over too.
void SeeLevel(Data::CityState& state, int level) { state.SetGameLevel(std::max(state.GameLevel(), level)); }

}  // namespace

void CityController::CheckLevel(CityMainScreenController& mainScreenController, Action onNoLevelUp,
                                Action onBuildingAndLevelUp) {
  _mainScreenController = mainScreenController;
  _mainScreen = mainScreenController.GetMainScreen();
  _citizensManager->SetMainScreen(_mainScreen);
  const int starsEarned = StarsEarned(*_mainScreen);
  // Stars that a level won before a restart left behind: the bar shows what it holds before they fly in.
  if (starsEarned > 0 && ServiceLocator::GetService<GameScoreSystem>()->StarsEarnedForLevel() == 0) {
    _mainScreen->UpdateStarBarStats(false);
  }
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();

  if (_state->GameLevel() == 0 && !Tutorials()->IsTutorialFinished(kCityTutorialId)) {
    _isLevelUpDone = false;
    return StartTutorial(starsEarned, [this, level, onNoLevelUp] {
      SeeLevel(*_state, level);
      CallIfSet(onNoLevelUp);
    });
  }
  _isLevelUpDone = _state->GameLevel() < level;
  if (_isLevelUpDone) {
    // The new level is taken in, and saved, with the building that it stashes: a quit while the level-up
    // plays must neither lose that building nor stash it twice.
    return LevelUp(
        starsEarned,
        [this, level, onBuildingAndLevelUp = std::move(onBuildingAndLevelUp)] {
          SeeLevel(*_state, level);
          // The level-up has just written the town with its stash, and waited for the disk. Saving it again
          // puts it in the server's outbox, a second wait, which gets a frame of its own where frames are
          // drawn: both in one frame in sight made the slowest frame of a visit.
          _state->SetDirty();
          SaveInAFrameOfItsOwn(1);
          CallIfSet(onBuildingAndLevelUp);
        },
        false);
  }
  SeeLevel(*_state, level);
  Start(ResumeWithoutNewLevel(starsEarned, std::move(onNoLevelUp), std::move(onBuildingAndLevelUp)));
}

Task<> CityController::ResumeWithoutNewLevel(int starsEarned, Action onNoLevelUp, Action onLevelUp) {
  const bool hasOffer = _state->CurrentSelection().has_value();
  if (hasOffer) co_await ShowMainIdleUI(starsEarned, onNoLevelUp);
  const bool hasCoins = !CoinTransactions::Instance().PendingTransactions().empty();
  if (starsEarned > 0 || hasCoins || HasBarReachedNextReward(*_mainScreen)) {
    LevelUp(starsEarned, std::move(onLevelUp), true);
  } else if (!hasOffer) {
    co_await ShowMainIdleUI(starsEarned, onNoLevelUp);
  }
}

Task<> CityController::ShowMainIdleUI(int starsEarned, Action onNoLevelUp) {
  co_await _mainScreenController->GiveFeatureRewardsRoutine(Features(), starsEarned);
  _mainScreen->UpdateProgressBar();
  _mainScreen->RestorePanels();
  CallIfSet(onNoLevelUp);
}

void CityController::ForceLevelUp(int stars) {
  broker::Publish(GlobalGameMessages::GameplayMessages::DebugAddBuilding{});
  broker::Publish(GlobalGameMessages::GameplayMessages::StarsEarnedMessage{stars, TransactionInfo::Cheat()});
  LevelUp(stars, nullptr, false);
}

void CityController::LevelUp(int starsEarned, Action onFinish, bool skipRegularBuilding) {
  SetOnLevelUp(true);
  StopAllActions();
  HideCityMainUI();
  Start(DoLevelUp(starsEarned, std::move(onFinish), skipRegularBuilding));
}

Task<> CityController::DoLevelUp(int starsEarned, Action onFinish, bool skipRegularBuilding) {
  const int seenLevel = _state->GameLevel();
  _world.camera->SetFocus(_world.city->TownHall()->Position(), _world.city->Settings().townhallZoom, false);
  // It ends gliding out to the whole town: the camera has that view drawn ahead, from under the cover on.
  ExpectTownHallFocus();
  ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::TownLevelUp);
  co_await GiveRewardsBeforeTheStars(skipRegularBuilding, starsEarned);
  // What the level-up pays from here on (the stars that the bar takes in, the bar's reward and its milestone,
  // the stashed building) reaches the disk in one step with the town's new level, once it is all handed out:
  // a kill before then finds none of it, and the next start levels the town up again, once. The flights and
  // the screens in between show what was granted.
  std::optional<SaveGroup> levelled(PersistenceDataSystem::SaveTogether());
  co_await _mainScreenController->GiveChestStartsRoutine(starsEarned);

  // A city that came back from the server while this played has had its level-ups paid, up to its own level.
  const bool restored = _state->GameLevel() != seenLevel;
  if (restored && _state->GameLevel() >= PlayerData::Current().GetPlayerProgressionData().CurrentLevel()) {
    skipRegularBuilding = true;
  }
  bool gotSpecialBuilding = false;
  if (starsEarned > 0) gotSpecialBuilding = co_await _mainScreenController->GiveStarBarRewardRoutine();
  if (!gotSpecialBuilding) {
    if (!skipRegularBuilding) _buildingStash->AddPendingBuilding(BuildingStash::kRegularBuilding);
    FocusTownHall(true);
  }
  SeeLevel(*_state, PlayerData::Current().GetPlayerProgressionData().CurrentLevel());
  _state->Stage();
  // The saved town is announced afterwards, by `onFinish`.
  levelled.reset();
  ShowCityMainUI();
  CallIfSet(onFinish);
  SetOnLevelUp(false);
}

Task<> CityController::GiveLevelRewards(int starsEarned, bool skipRegularBuilding) {
  co_await GiveRewardsBeforeTheStars(skipRegularBuilding, starsEarned);
  co_await _mainScreenController->GiveChestStartsRoutine(starsEarned);
}

Task<> CityController::GiveRewardsBeforeTheStars(bool skipRegularBuilding, int starsEarned) {
  if (!skipRegularBuilding) co_await _citizensManager->AddPeopleIntoTown(true);
  co_await Seconds(Data::CityMetaSettings::Get().delayBeforeAnimationStars);
  co_await _mainScreenController->GiveRewardsFromLevelRoutine();
  co_await _mainScreenController->GiveFeatureRewardsRoutine(Features(), starsEarned);
}

void CityController::StartTutorial(int starsEarned, Action callback) {
  StopAllActions();
  Start(DoTutorial(starsEarned, std::move(callback)));
}

Task<> CityController::DoTutorial(int starsEarned, Action callback) {
  HideCityMainUI();
  EnableTouches(false);
  IsOnTutorial.SetValue(true);
  co_await GiveLevelRewards(starsEarned, false);
  co_await ShowTutorialWelcome();

  const Placement placement = InitBuildingChoices(_randomizer->GetTutorialChoices());
  co_await NextFrame();
  co_await Seconds(1);
  co_await TeachMoving();

  _mainScreen->GetTutorialPanel().Show(tutorial_page::kConfirm);
  _mainScreen->PlayBuildButtonAnimation(true, true);
  const Ref<IBuilding> building = co_await placement;
  _mainScreen->PlayBuildButtonAnimation(false, true);
  co_await HideTutorialPage(tutorial_page::kConfirm);

  co_await _citizensManager->MoveCharactersToHouse(building);
  ShowCityMainUI();
  co_await Seconds(kSecondsBetweenPages);
  _mainScreenController->ExecuteCommandQueue();
  EnableTouches(true);
  IsOnTutorial.SetValue(false);
  if (building) OnBuildingBuilt().Fire(building);
  CallIfSet(callback);
}

Task<> CityController::ShowTutorialWelcome() {
  const int page = town_features::PetsListed() ? tutorial_page::kWelcomeWithPets : tutorial_page::kWelcome;
  _mainScreen->ShowFade(false);
  _mainScreen->HideTopPanel();
  _mainScreen->GetTutorialPanel().Show(page);
  const double end = frame::Time() + kFirstTutorialDuration;
  co_await WaitUntil([end] { return !input::Touches().empty() || frame::Time() >= end; });
  co_await HideTutorialPage(page);
}

Task<> CityController::TeachMoving() {
  _mainScreen->GetTutorialPanel().Show(tutorial_page::kMove);
  // Each choice of another building starts a new build mode, which has to be pointed out again.
  while (_buildMode && !_buildMode->SpaceChanged()) {
    const Ref<BuildMode> taught = *_buildMode;
    taught->ShowTiles();
    co_await Seconds(0.1f);
    if (!taught) continue;
    const std::optional<Space> next = taught->NextPlaceForTutorialArrow();
    if (!next) break;
    const TutorialPointer pointer(*_world.city, _world.city->GetCenter(*next));
    co_await WaitUntil([taught] { return !taught || taught->SpaceChanged(); });
  }
  _state->Save();
  Tutorials()->FinishTutorial(kCityTutorialId);
  co_await HideTutorialPage(tutorial_page::kMove);
}

Task<> CityController::HideTutorialPage(int page) {
  _mainScreen->GetTutorialPanel().Hide(page);
  co_await Seconds(kSecondsBetweenPages);
}

}  // namespace CityBuilder
