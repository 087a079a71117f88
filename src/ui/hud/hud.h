/*
 * Keeps the level screen's widgets and lends them out by reference, so that HudController can
 * drive them directly. Build fills the references and must run before a getter is used, as the
 * getters dereference them without a check. The show, hide and end-of-level moves are picked by
 * the two animator parameters, and the raisable counters are addressed by index.
 */
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "economy/settings/journey_settings_controller.h"
#include "ui/screens/ui_screen.h"

class BoosterBarUI;
class ClearScoreUi;
class GoalsUi;
class Label;
class MovesUi;
class NoAdsTooltip;
class OrbProjectilesController;
class OrbUi;
class RvOrbUi;
class RvShooterUi;
class SettingsUI;
class SwapBallRVUI;

namespace UiPackage {
class UiButton;
}

// The screen of a level being played: a frame for its widgets. Everybody reaches it through HudController.
class Hud : public UiPackage::UiScreen {
 public:
  // The parameters of the animator on its root.
  static constexpr std::string_view Visible = "visible";
  // A trigger, while Visible is a bool: it is fired at a win and slides out what Hide does, except
  // for the counters' layer.
  static constexpr std::string_view EndLevelSequence = "EndLevelSequence";
  // The elements that can be raised above a popup's dark background.
  static constexpr int kScoreElement = 0;
  static constexpr int kMovesElement = 1;

  void Build(Node& root);
  // May be called again.
  void Deinit();
  void OnStarted() override;
  void OnDestroyed() override { Deinit(); }

  MovesUi& GetMovesUi() const { return *_movesUi; }
  GoalsUi& GetGoalsUi() const { return *_goalsUi; }
  OrbUi& GetOrbUi() const { return *_orbUi; }
  OrbProjectilesController& GetOrbProjectilesController() const { return *_orbProjectilesController; }
  SettingsUI& GetSettingsUI() const { return *_settingsUI; }
  BoosterBarUI& GetBoosterBarUI() const { return *_boosterBarUI; }
  Node& BottomPanel() const { return *_bottomPanel; }
  RvShooterUi& GetRvShooterUi() const { return *_rvShooterUi; }
  RvOrbUi& GetRvOrbUi() const { return *_rvOrbUi; }
  SwapBallRVUI& SwapBallRvui() const { return *_swapBallRvui; }
  ClearScoreUi& GetClearScoreUi() const { return *_clearScoreUi; }

  void OnLevelEnd();
  void EnableButtons() { SetButtonsInteractable(true); }
  void DisableButtons() { SetButtonsInteractable(false); }
  // Puts one counter on sorting order 10 with its light on; the call below undoes it.
  void ClearScoreShowOnTopOfOverlay(int index) { SetRaised(index, true); }
  void RestoreScoreShowOnTopOfOverlay(int index) { SetRaised(index, false); }
  // Lowers both elements; OnShow calls it so that none stays raised from an earlier level.
  void RestoreScoreShowOnTopOfOverlay();
  void SetDebugLevel(int level);

 private:
  void OnShow() override;
  void OnSettings();
  void OnSettingsClosed();
  void BuildGoals(Node& parent);
  void BuildCounters(Node& parent);
  void BuildOffers(Node& top, Node& bottom);
  Node& AddRaisable(Node& parent, std::string name, Vec2 size);
  void SetButtonsInteractable(bool interactable);
  void SetRaised(int index, bool raised);

  // Empty until OnStarted, so check it before use in code that may run earlier.
  std::optional<JourneySettingsController> _journeySettingsController;
  Ref<UiPackage::UiButton> _settingsButton;
  Ref<MovesUi> _movesUi;
  Ref<GoalsUi> _goalsUi;
  Ref<OrbUi> _orbUi;
  Ref<OrbProjectilesController> _orbProjectilesController;
  Ref<BoosterBarUI> _boosterBarUI;
  Ref<Node> _bottomPanel;
  Ref<SettingsUI> _settingsUI;
  Ref<RvShooterUi> _rvShooterUi;
  Ref<RvOrbUi> _rvOrbUi;
  Ref<SwapBallRVUI> _swapBallRvui;
  Ref<ClearScoreUi> _clearScoreUi;
  Ref<Label> _levelLabel;
  Ref<Node> _fruitBadge;  // A bonus level's.
  Ref<NoAdsTooltip> _noAdsButton;
  // This list and the next run side by side: index 0 is the score and 1 the moves, in the order
  // BuildCounters adds them.
  std::vector<Ref<Canvas>> _clearScoreCanvasElements;
  std::vector<Ref<Node>> _clearScoreAnimatedElements;
};
