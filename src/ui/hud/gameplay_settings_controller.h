/*
 * Declares the controller that turns taps in the settings panel and the quit popup into settings
 * changes and calls to the level; Init comes first, and Deinit drops the panel and the level's
 * retry, quit and resume callbacks.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/async/event.h"
#include "engine/base/object.h"

class PreLevelBoosterPopupController;
class SettingsUI;

// Connects the in-level settings panel to the player's settings and to the level.
class GameplaySettingsController : public Object {
 public:
  GameplaySettingsController();
  // Defined in the .cpp, where PreLevelBoosterPopupController is a complete type, as the
  // unique_ptr needs that to delete it.
  ~GameplaySettingsController() override;

  void Init(bool exitActive, Ref<SettingsUI> settingsUi, std::function<void(bool)> onOpen,
            std::function<void(bool)> onBackToGameplay, std::function<void(bool livesPurchased)> onRetryLevel,
            Action onQuitLevel, bool firstLevel);
  void Deinit();

  // Does nothing in the first level, which cannot be left.
  void OpenQuitPopup();
  void CloseSettings();
  void CloseAndDisableInteraction();
  void EnableInteraction();

 private:
  void NotifySettingsOpen(bool open);
  void NotifyBackToGameplay(bool toGameplay);
  void ToggleHaptic();
  void ToggleSounds();
  void RetryLevel(bool livesPurchased);
  void CloseAndRetry(bool livesPurchased);
  void ClosePreLevelPopup();
  void QuitLevel();
  void ResumeLevel();

  std::unique_ptr<PreLevelBoosterPopupController> _preLevelBoostersController;
  Ref<SettingsUI> _settingsUI;
  std::function<void(bool)> _onOpen;
  std::function<void(bool)> _onBackToGameplay;
  std::function<void(bool)> _onRetryLevel;
  Action _onQuitLevel;
  // Set by Init; while true, OpenQuitPopup returns at once.
  bool _firstLevel = false;
};
