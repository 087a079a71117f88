/*
 * Stands between the settings panel, the level and the quit popup while a level runs. Init hands
 * the panel five handlers: the two switches write to the player's settings and then show the
 * stored value, while the others report to the level or open the popup. From OpenQuitPopup the
 * path goes on to RetryLevel, QuitLevel or ResumeLevel, and a retry passes through the booster
 * popup first. Init must come before anything that can lead to a retry, as it creates that popup's
 * controller.
 */
#include "ui/hud/gameplay_settings_controller.h"

#include "core/player/player_data.h"
#include "core/sound/sounds_system.h"
#include "core/utils/while_alive.h"
#include "publisher/ui/kx_ui_controller.h"
#include "ui/boosters/pre_level_booster_popup_controller.h"
#include "ui/hud/retry_quit_level_popup.h"
#include "ui/hud/settings_ui.h"
#include "ui/screens/ui_system.h"

namespace {

SettingsData& Settings() { return PlayerData::Current().GetSettingsData(); }

}  // namespace

GameplaySettingsController::GameplaySettingsController() = default;

GameplaySettingsController::~GameplaySettingsController() = default;

void GameplaySettingsController::Init(bool exitActive, Ref<SettingsUI> settingsUi,
                                      std::function<void(bool)> onOpen,
                                      std::function<void(bool)> onBackToGameplay,
                                      std::function<void(bool)> onRetryLevel, Action onQuitLevel,
                                      bool firstLevel) {
  using Self = GameplaySettingsController;
  _settingsUI = settingsUi;
  _onOpen = std::move(onOpen);
  _onBackToGameplay = std::move(onBackToGameplay);
  _onRetryLevel = std::move(onRetryLevel);
  _onQuitLevel = std::move(onQuitLevel);
  _firstLevel = firstLevel;
  _preLevelBoostersController = std::make_unique<PreLevelBoosterPopupController>();
  // The panel starts from the stored switches, so it agrees with the player's settings before
  // anything is tapped.
  _settingsUI->Init(exitActive, Settings().VibrationActive(), Settings().SoundsActive(),
                    WhileAlive(this, &Self::NotifySettingsOpen),
                    WhileAlive(this, &Self::NotifyBackToGameplay), WhileAlive(this, &Self::ToggleHaptic),
                    WhileAlive(this, &Self::ToggleSounds), WhileAlive(this, &Self::OpenQuitPopup));
}

// Once _settingsUI is empty, the two switches do nothing and the close and interaction calls skip
// the panel, so those calls may still come after this.
void GameplaySettingsController::Deinit() {
  _onRetryLevel = nullptr;
  _onQuitLevel = nullptr;
  _onBackToGameplay = nullptr;
  _settingsUI = nullptr;
}

void GameplaySettingsController::NotifySettingsOpen(bool open) { CallIfSet(_onOpen, open); }

void GameplaySettingsController::NotifyBackToGameplay(bool toGameplay) {
  CallIfSet(_onBackToGameplay, toGameplay);
}

void GameplaySettingsController::ToggleHaptic() {
  if (!_settingsUI) return;
  // Flips the stored value first and reads it back for the panel: with vibration on, it stores off
  // and shows off.
  Settings().SetVibrationActive(!Settings().VibrationActive());
  _settingsUI->SetHapticEnabled(Settings().VibrationActive());
}

void GameplaySettingsController::ToggleSounds() {
  if (!_settingsUI) return;
  // The sound system does the switching here; the panel then shows what the settings hold.
  SoundsSystem::ToggleSounds();
  _settingsUI->SetSoundsEnabled(Settings().SoundsActive());
}

void GameplaySettingsController::OpenQuitPopup() {
  using Self = GameplaySettingsController;
  if (_firstLevel) return;
  CloseSettings();
  // The back key comes here without the panel, and keys would go on shooting behind the popup.
  NotifyBackToGameplay(false);
  UiPackage::UiSystem::ShowScreen<RetryQuitLevelPopup>([this](RetryQuitLevelPopup& popup) {
    popup.Init(WhileAlive(this, &Self::RetryLevel), WhileAlive(this, &Self::QuitLevel),
               WhileAlive(this, &Self::ResumeLevel));
  });
  KxUiController::This().ShowCommonMsg();
}

void GameplaySettingsController::RetryLevel(bool livesPurchased) {
  using Self = GameplaySettingsController;
  // The booster popup gets livesPurchased bound into its first callback, which leads to
  // CloseAndRetry; its other callback resumes play without a retry.
  _preLevelBoostersController->Show(true,
                                    std::bind_front(WhileAlive(this, &Self::CloseAndRetry), livesPurchased),
                                    WhileAlive(this, &Self::ClosePreLevelPopup));
}

void GameplaySettingsController::CloseAndRetry(bool livesPurchased) {
  CloseSettings();
  CallIfSet(_onRetryLevel, livesPurchased);
}

// OpenQuitPopup reported false for gameplay, so backing out of the retry has to report true to
// undo it.
void GameplaySettingsController::ClosePreLevelPopup() { NotifyBackToGameplay(true); }

void GameplaySettingsController::QuitLevel() {
  CloseSettings();
  CallIfSet(_onQuitLevel);
}

void GameplaySettingsController::ResumeLevel() {
  NotifyBackToGameplay(true);
  CloseSettings();
}

void GameplaySettingsController::CloseSettings() {
  if (_settingsUI) _settingsUI->Close();
}

void GameplaySettingsController::CloseAndDisableInteraction() {
  CloseSettings();
  if (_settingsUI) _settingsUI->DisableInteraction();
}

void GameplaySettingsController::EnableInteraction() {
  if (_settingsUI) _settingsUI->EnableInteraction();
}
