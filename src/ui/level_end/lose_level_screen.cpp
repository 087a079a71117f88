/*
 * Builds the popup for a lost level and steers what follows it. The controller shows the screen
 * with the goals that the gameplay reports, and hands it two callbacks bound to itself. A retry
 * passes a check for lives, the closing of the screen and the booster popup before the level
 * restarts, while the close button leads straight through CloseScreen to the caller's callback.
 * Both of the caller's callbacks are kept from ShowScreen on, because the later steps need them
 * when the screen is gone.
 */
#include "ui/level_end/lose_level_screen.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/play_sound_component.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/while_alive.h"
#include "economy/lives/no_more_lives_screen.h"
#include "engine/engine.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/rules/goals/goals_system.h"
#include "level/rules/lives/lives_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "publisher/statistics/md.h"
#include "ui/boosters/pre_level_booster_popup_controller.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

using UiPackage::UiSystem;

void LoseLevelScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LEVEL_LPLEVEL", look::Red);
  root.Add<PlaySoundComponent>(SoundIds::JingleLevelFailed);
  const look::Widget heart = look::Icon(popup.body, "icons/heart_broken", 240);
  clips::Play(heart, clips::Sway(heart));
  look::Heading(popup.body, "ID_LEVEL_FAILED");
  const look::Widget well = look::Well(popup.body, {look::kPopupContentWidth, 290});
  look::Caption(well, "ID_GOALS_LEFT").Pin(anchor::Top, 0, -18);
  _goalUI = GoalsUi::AddChild(well, {740, 200});
  look::Widget(_goalUI->GetNode()).At(0, -26);

  const look::Widget retry = look::Button(popup.footer, "Retry", look::Green, "ID_RETRY");
  _retry = retry;
  _infiniteLivesIcon = look::Icon(retry, "icons/heart_infinite", 110).Straddle(anchor::TopRight, -16, -16);
  _closeButton = popup.close;
}

// Fills the widgets that Build stored, so Build has to run first. The infinite lives icon is set
// once here and does not follow a change while the screen is open.
void LoseLevelScreen::Init(const GoalList& goalDefs, Action retryCallback, Action closeCallback) {
  _goalUI->Init(goalDefs);
  _retry->Init(std::move(retryCallback));
  _closeButton->Init(std::move(closeCallback));
  _infiniteLivesIcon->SetActive(Orvalis::ServiceLocator::GetService<LivesSystem>()->HasInfiniteLives());
  AD::DelayOpenPlaque(ADName::level_fail, 1);
  MD::ReportLevelLost(PlayerData::Current().GetPlayerProgressionData().CurrentLevel());
}

LoseLevelScreenController::LoseLevelScreenController(Ref<LevelsBasedGameplay> gameplay,
                                                     Ref<LivesSystem> livesSystem)
    : _gameplay(gameplay),
      _livesSystem(livesSystem),
      _preLevelBoostersController(std::make_unique<PreLevelBoosterPopupController>()) {}

// Defined here because the header only declares PreLevelBoosterPopupController, and the unique_ptr
// needs the complete type to delete it.
LoseLevelScreenController::~LoseLevelScreenController() = default;

void LoseLevelScreenController::ShowScreen(Action onRetry, Action onClose) {
  _onRetry = std::move(onRetry);
  _onclose = std::move(onClose);
  _loseLevelScreen = UiSystem::ShowScreen<LoseLevelScreen>([this](LoseLevelScreen& screen) {
    screen.Init(_gameplay->GetGoalsSystem().CurrentGoals(),
                WhileAlive(this, &LoseLevelScreenController::Retry),
                WhileAlive(this, &LoseLevelScreenController::Close));
  });
}

// Without a life the lose screen stays open, and a purchase runs this method again, which checks
// the lives anew. With 0 lives, for example, the first call shows NoMoreLivesScreen; once a
// purchase has given a life, the second call closes the lose screen and goes on to the boosters.
void LoseLevelScreenController::Retry() {
  if (_livesSystem->HasLives()) {
    CloseScreen(WhileAlive(this, &LoseLevelScreenController::ChooseBoosters));
  } else if (const auto noMoreLives = UiSystem::ShowScreen<NoMoreLivesScreen>()) {
    noMoreLives->SetOnPurchaseAction(WhileAlive(this, &LoseLevelScreenController::Retry));
  }
}

void LoseLevelScreenController::ChooseBoosters() {
  _preLevelBoostersController->Show(true, WhileAlive(this, &LoseLevelScreenController::RetryGameplay),
                                    _onclose);
}

void LoseLevelScreenController::RetryGameplay() {
  // The copy keeps the callback usable even if RetryLevel leads to the end of this controller; no
  // member is touched after that call.
  const Action onRetry = _onRetry;
  SoundsSystem::PlayMusic(SoundIds::MusicLevel);
  _gameplay->RetryLevel(false);
  CallIfSet(onRetry);
}

void LoseLevelScreenController::Close() { CloseScreen(_onclose); }

void LoseLevelScreenController::CloseScreen(Action callback) {
  // Clearing the reference before closing makes a second call find null, so that a double tap
  // neither closes the screen twice nor runs a callback twice.
  if (const auto screen = std::exchange(_loseLevelScreen, nullptr)) UiSystem::CloseScreen(*screen, callback);
}
