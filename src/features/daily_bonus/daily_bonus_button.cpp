/*
 * Builds the daily bonus's tile and its tooltip bubble, and decides when the bubble enters the
 * main screen's command queue. Build stores the nodes that Init and the timer update later switch
 * between ready and countdown, so it has to run first. The tooltip side reacts to availability,
 * city loads, the end of a building step and screen changes. Both sides ask DailyBonusFeature
 * whether the bonus is ready and keep no copy of that answer.
 */
#include "features/daily_bonus/daily_bonus_button.h"

#include "city/controller/city_controller.h"
#include "core/tuning/tuning.h"
#include "core/utils/time_utils.h"
#include "economy/main_screen/main_screen.h"
#include "engine/engine.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

void DailyBonusButton::Build(Node& root) {
  const look::Widget tile = look::Card(look::Widget(root).Size(940, 320), {940, 320}, look::Cream).Fill();
  const look::Widget button = tile.Clickable().Named("DailyBonus");
  _button = button;
  const look::Widget calendar = look::Icon(tile, "daily_bonus/calendar", 220).Pin(anchor::Left, 40, 0);
  look::Glow(calendar, 300);
  look::Title(tile, "ID_DAILY_BONUS_BUTTON", 64)
      .Align(anchor::Left)
      .Size(560, 84)
      .Pin(anchor::TopLeft, 300, -40);
  look::Paragraph(tile, "ID_DAILY_BONUS_DESCRIPTION", 600)
      .Align(anchor::Left)
      .Pin(anchor::TopLeft, 300, -118);
  const look::Widget ready = look::Text(tile, "ID_DAILY_BONUS_READY", 48, look::Green)
                                 .Outline(look::Cream)
                                 .Pin(anchor::BottomLeft, 300, 24);
  clips::Play(ready, clips::Pulse(ready, 0.08f));
  _readyObj = ready;
  // Sits in the same corner as the ready text, so it starts hidden; UpdateTimer shows one of the
  // two at a time.
  const look::Widget countdown = look::TimerPill(tile).Pin(anchor::BottomLeft, 300, 20).Hidden();
  _countdownObj = countdown;
  _timeForNextDailyText = countdown;
  _badge = look::Badge(tile, "!");
}

void DailyBonusButton::Init(DailyBonusFeature& dailyBonusSystem, Action onOpen) {
  _dailyBonusSystem = dailyBonusSystem;
  GetNode().SetActive(dailyBonusSystem.IsEnabled());
  CommonInit(std::move(onOpen));
  // Comes last, because it needs both the feature stored above and the nodes from Build.
  UpdateTimer();
}

void DailyBonusButton::UpdateTimer() {
  if (!_dailyBonusSystem) return;
  const bool available = _dailyBonusSystem->IsAvailable().Value();
  _button->SetInteractable(available);
  _readyObj->SetActive(available);
  UpdateBadge(available);
  _countdownObj->SetActive(!available);
  if (!available) SetTimeForNextDailyBonus();
}

void DailyBonusButton::SetTimeForNextDailyBonus() {
  // TimeToBeReady goes down to -1 once the time has passed, while the state turns ready only at
  // the feature's next check; the clamp shows zero for that moment.
  _timeForNextDailyText->SetText(Halvex::Oskerle::Utils::TimeUtils::FormatTime(
      std::max(0.0, double(_dailyBonusSystem->TimeToBeReady())), 2, true));
}

void DailyBonusTooltipData::Fields(Archive& archive) {
  TooltipData::Fields(archive);
  archive("_showAfterCityBuildStep", _showAfterCityBuildStep);
}

void DailyBonusTooltip::Build(Node& root) {
  // Drawn to the left of the tab, as the quests' bubble is, so that its row stays inside the screen's edge.
  look::Widget(root).At(-30, 0);
  const look::Widget bubble =
      look::Widget(BuildBubble(root)).Named("DailyBonusTooltip").AsRow(12).Padding(18);
  const look::Widget icon = look::Icon(bubble, "daily_bonus/calendar", 96);
  clips::Play(icon, clips::Wiggle(icon, 8, 1.2f).Loop());
  look::Text(bubble, "ID_DAILY_BONUS_READY", 40);
}

const DailyBonusTooltipData& DailyBonusTooltipComponent::Tuning() {
  return tuning::Get<DailyBonusTooltipData>("DailyBonusTooltipData");
}

void DailyBonusTooltipComponent::Setup(DailyBonusFeature& feature, Action tooltipClicked) {
  _dailyBonusSystem = feature;
  SetData(Tuning(), std::move(tooltipClicked));
  _availableDisposable =
      feature.IsAvailable().SubscribeToChanges([this](bool active) { OnDailyBonusAvailable(active); });
  if (Tuning()._showAfterCityBuildStep) {
    _cityLoadDisposable =
        CityBuilder::CityController::OnLoaded().Subscribe([this](CityBuilder::CityController& city) {
          // The level-up state belongs to one city, so each load subscribes anew and overwrites
          // the subscription to the previous city.
          _buildingDisposable = city.IsOnLevelUpReactive().SubscribeToChanges([this](bool levellingUp) {
            // With a show at session start allowed, counts 0 and 1 pass, which leaves room for one
            // more after a building step; without it only 0 passes.
            const int allowedShows = Tuning().showOnSessionStart ? 1 : 0;
            if (!levellingUp && _shownTimesInSession <= allowedShows && _dailyBonusSystem &&
                _dailyBonusSystem->IsAvailable().Value())
              TryShowTooltip();
          });
        });
  }
  _screenChangeDisposable = UiPackage::UiSystem::OnScreenActivated().Subscribe(
      [this](Ref<UiPackage::UiScreen> screen) { UpdateVisibility(bool(screen.As<MainScreen>())); });
  // The feature calls Setup when the main screen has just been activated, too late for the
  // subscription above to hear of it, so the first state is set by hand.
  UpdateVisibility(true);
  CheckTooltipVisibility();
}

void DailyBonusTooltipComponent::OnDailyBonusAvailable(bool active) {
  // A claim takes availability away, and a bubble still up would then announce a bonus that is
  // gone.
  if (IsShowing() && !active && _command) _command->ForceHideTooltip();
}

void DailyBonusTooltipComponent::UpdateVisibility(bool isInMainScreen) {
  if (isInMainScreen) return StartCheckingVisibility();
  StopCheckingVisibility();
  if (_command) _command->ForceHideTooltip();
}

bool DailyBonusTooltipComponent::CanShow() const {
  return TooltipComponent::CanShow() && _dailyBonusSystem && _dailyBonusSystem->IsAvailable().Value();
}

void DailyBonusTooltipComponent::TryShowTooltip() {
  if (!_mainScreenCommandQueue) return;
  if (!_mainScreenCommandQueue->Exists(DailyBonusCommandId)) {
    _command = std::make_shared<MainScreenTooltipCommand>(this, _data, DailyBonusCommandId, 1);
    _mainScreenCommandQueue->AddCommand(_command);
  } else if (_command) {
    // The id is still in the queue, so this component's own command is reset instead of a second
    // one being added.
    _command->ResetTooltip();
  }
}

// The queue outlives this component, and a command left in it would keep the next one's out.
void DailyBonusTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}
