/*
 * Builds the level screen's widgets in code and moves them in and out with one animator. Build
 * sorts them into layers by how they leave, so that a clip can slide a whole layer at once. It has
 * to run before the rest, since the other methods use the widgets it stores. OnStarted then wires
 * the settings button, OnShow refreshes the label and the counters, and Deinit passes on to the
 * widgets.
 */
#include "ui/hud/hud.h"

#include "core/player/player_data.h"
#include "core/player/settings_data.h"
#include "core/utils/while_alive.h"
#include "economy/no_ads/no_ads_screen.h"
#include "economy/no_ads/no_ads_tooltip.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/labeling/level_labeling.h"
#include "level/progression/bonus_levels.h"
#include "level/rules/score/clear_score_ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/boosters/booster_bar_controller.h"
#include "ui/goals/goals_ui.h"
#include "ui/hud/moves_ui.h"
#include "ui/hud/offers/rv_offers.h"
#include "ui/hud/orb/orb_ui.h"
#include "ui/hud/settings_ui.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr int kRaisedSortingOrder = 10;
constexpr Vec3 kAboveScreen{0, 560, 0};
// The bottom panel is 240 high, so a move of 340 down takes it out of view with 100 to spare.
constexpr Vec3 kBelowScreen{0, -340, 0};

// A widget that builds itself on a node of its own, at that place on the parent's edge.
template <class T>
T& AddWidget(Node& parent, std::string name, Vec2 size, Vec2 place, Vec2 offset) {
  const look::Widget node = look::Group(parent, std::move(name), size).Straddle(place, offset.x, offset.y);
  T& widget = node.Add<T>();
  widget.Build(node);
  return widget;
}

}  // namespace

void Hud::Build(Node& root) {
  playSounds = false;
  // Popups bring a background that stops touches, and a passing banner should not lock the buttons.
  autoManageInteraction = false;
  AddFadeTransition(0.1f);
  const look::Widget screen = look::Screen(root);
  const look::Widget bottom = look::Group(screen, "Bottom").Fill();
  const look::Widget top = look::Group(screen, "Top").Fill();
  const look::Widget controls = look::Group(screen, "Controls").Fill();
  // No clip below moves this layer, so what the settings panel puts here is not dragged along when
  // Controls slides away.
  const look::Widget openSettings = look::Group(screen, "OpenSettings").Fill();

  // The panels and counters around the board take a finger themselves: only the board drops a ball.
  const look::Widget bottomPanel = look::Group(bottom, "BottomPanel").Strip(anchor::Bottom, 240).Blocking();
  _bottomPanel = bottomPanel;
  _boosterBarUI = AddWidget<BoosterBarUI>(bottomPanel, "BoosterBar", {840, 180}, anchor::Center, {0, 0});
  BuildCounters(top);
  BuildGoals(top);
  _orbUi = AddWidget<OrbUi>(controls, "Orb", {144, 144}, anchor::Top, {212, -118});
  look::Widget(_orbUi->GetNode()).Blocking();
  _orbProjectilesController = _orbUi->GetNode().GetOrAdd<OrbProjectilesController>();
  BuildOffers(controls, bottom);
  const look::Widget settings = look::Group(controls, "SettingsPanel").Fill();
  _settingsUI = settings.Add<SettingsUI>();
  _settingsUI->Build(settings, openSettings);
  _settingsButton = look::Widget(_settingsUI->MoreButton());

  // After a win the counters stay, for the won screen to spend; what could be tapped goes.
  const Clip controlsOut = clips::SlideOut(controls, kAboveScreen).Add(clips::SlideOut(bottom, kBelowScreen));
  Animator& animator = root.Add<Animator>();
  // This state has no clip and no condition, unlike the three below, which are entered by the
  // Visible bool or the EndLevelSequence trigger.
  animator.State("Waiting");
  animator
      .State("Show", clips::SlideIn(top, kAboveScreen)
                         .Add(clips::SlideIn(controls, kAboveScreen))
                         .Add(clips::SlideIn(bottom, kBelowScreen)))
      .OnBool(Visible);
  animator.State("Hide", clips::SlideOut(top, kAboveScreen).Add(controlsOut)).OnBool(Visible, false);
  // Copies controlsOut and adds a single key that puts Top at offset 0, where Hide would slide it
  // 560 up.
  animator.State("EndLevel", Clip(controlsOut).Offset(top, {{0, Vec3(0)}})).OnTrigger(EndLevelSequence);
}

void Hud::BuildGoals(Node& parent) {
  const look::Widget plate = look::Box(parent, {250, 60}, look::FlatBox(look::White, 30)).Blocking();
  _levelLabel = look::Title(plate.Straddle(anchor::Top, -290, -252), "", 38).Fill({14, 0, 14, 0});
  // A hard level shows on the plate of its number.
  auto& labeling = plate.Add<DifficultyLevelLabeling::LevelLabeling>();
  labeling.sprites.Add(plate.As<Image>(), {{"Normal", {.color = look::Night}},
                                           {"Hard", {.color = look::HardLevel}},
                                           {"SuperHard", {.color = look::SuperHardLevel}},
                                           {"None", {.color = look::Night}}});
  labeling.outlineColors.Add(
      _levelLabel,
      {{"Normal", look::Ink}, {"Hard", look::HardLevelInk}, {"SuperHard", look::SuperHardLevelInk}});
  _fruitBadge = look::Icon(plate, "fruits/basket", 78).Straddle(anchor::Left, -18, 6).Hidden();
  const look::Widget card =
      look::Card(parent, {372, 170}).Named("GoalsCard").Straddle(anchor::TopLeft, 218, -132).Blocking();
  look::Title(card, "ID_GOALS", 40).Straddle(anchor::Top, 0, 6);
  _goalsUi = GoalsUi::AddChild(card, {348, 140});
  look::Widget(_goalsUi->GetNode()).At(0, 2);
}

// The score must be added before the moves: AddRaisable appends to the lists, so the score gets
// index 0 and the moves index 1, as kScoreElement and kMovesElement expect.
void Hud::BuildCounters(Node& parent) {
  const look::Widget score =
      look::Widget(AddRaisable(parent, "Score", {230, 76})).Straddle(anchor::Top, 290, -252).Blocking();
  _clearScoreUi = ClearScoreUi::AddTo(score, GetNode());

  constexpr Vec2 kMovesSize{224, 188};
  const look::Widget moves =
      look::Widget(AddRaisable(parent, "Moves", kMovesSize)).Straddle(anchor::Top, 0, -124).Blocking();
  _movesUi = AddWidget<MovesUi>(moves, "Counter", kMovesSize, anchor::Center, {0, 0});
}

void Hud::BuildOffers(Node& top, Node& bottom) {
  // Same size and place as the orb in Build, so the offer and the orb share one spot.
  _rvOrbUi = AddWidget<RvOrbUi>(top, "OrbOffer", {144, 144}, anchor::Top, {212, -118});
  _rvShooterUi = AddWidget<RvShooterUi>(top, "ShooterOffer", {160, 160}, anchor::TopLeft, {100, -400});
  _swapBallRvui = AddWidget<SwapBallRVUI>(top, "SwapOffer", {132, 132}, anchor::TopRight, {-76, -400});
  _noAdsButton = AddWidget<NoAdsTooltip>(bottom, "NoAdsButton", {112, 112}, anchor::BottomLeft, {64, 120});
}

// A canvas of its own, with a light that shows only while it is raised.
Node& Hud::AddRaisable(Node& parent, std::string name, Vec2 size) {
  const look::Widget element = look::Group(parent, std::move(name), size);
  // One entry goes into each list per call, which keeps a canvas and its light at the same index.
  _clearScoreCanvasElements.push_back(element.Add<Canvas>());
  const look::Widget light =
      look::Icon(element, "particles/glow", 440).Tint(look::Gold.WithAlpha(0.7f)).Hidden();
  // The pulse is started once here; SetRaised only shows or hides the light.
  clips::Play(light, clips::Pulse(light, 0.15f, 0.5f));
  _clearScoreAnimatedElements.push_back(light);
  return element;
}

void Hud::OnStarted() {
  UiScreen::OnStarted();
  // Created only now, which is why Deinit checks it: a HUD that never started has none.
  _journeySettingsController.emplace();
  _settingsButton->Init([this] { OnSettings(); });
}

void Hud::OnSettings() { _journeySettingsController->Open(WhileAlive(this, &Hud::OnSettingsClosed)); }

// The pause panel stayed open behind the popup, and has the same two switches.
void Hud::OnSettingsClosed() {
  const SettingsData& settings = PlayerData::Current().GetSettingsData();
  _settingsUI->SetHapticEnabled(settings.VibrationActive());
  _settingsUI->SetSoundsEnabled(settings.SoundsActive());
}

// Runs on each show, as the level may have changed since the last one: both counters are lowered,
// and the label and badge are set for a bonus or a normal level.
void Hud::OnShow() {
  _goalsUi->Show();
  EnableButtons();
  _noAdsButton->TryShowTooltip();
  RestoreScoreShowOnTopOfOverlay();
  const bool isBonusLevel = IsBonusLevelOn();
  _levelLabel->SetTerm(isBonusLevel ? "ID_BONUS_LEVEL" : "ID_LEVEL_LPLEVEL");
  _fruitBadge->SetActive(isBonusLevel);
}

// Reached from HudController::Deinit and again from OnDestroyed, so what is added here must stand
// a second call.
void Hud::Deinit() {
  _rvShooterUi->Deinit();
  _rvOrbUi->Deinit();
  _goalsUi->Deinit();
  _orbUi->DeInit();
  _clearScoreUi->Deinit();
  _settingsUI->Deinit();
  if (_journeySettingsController) _journeySettingsController->Dispose();
}

void Hud::OnLevelEnd() {
  DisableButtons();
  UiPackage::UiSystem::CloseScreen<NoAdsScreen>();
}

void Hud::SetButtonsInteractable(bool interactable) {
  // Only these two are switched; the boosters and the settings panel have their own calls in
  // HudController.
  _noAdsButton->SetInteractable(interactable);
  _swapBallRvui->SetInteractable(interactable);
}

void Hud::RestoreScoreShowOnTopOfOverlay() {
  for (const int element : {kScoreElement, kMovesElement}) SetRaised(element, false);
}

// index is kScoreElement or kMovesElement, and at() throws std::out_of_range for another.
// SetRaised(1, true) gives the moves canvas its own order of 10 and shows its light; false puts
// the order back to 0 and hides the light.
void Hud::SetRaised(int index, bool raised) {
  Canvas& canvas = *_clearScoreCanvasElements.at(index);
  canvas.SetOverrideSorting(raised);
  canvas.SetSortingOrder(raised ? kRaisedSortingOrder : 0);
  _clearScoreAnimatedElements.at(index)->SetActive(raised);
}

// Lasts until the next OnShow, which sets the label's term again.
void Hud::SetDebugLevel(int level) { _levelLabel->SetTerm("Level {0}", level); }
