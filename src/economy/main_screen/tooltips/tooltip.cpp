/*
 * Runs the bubbles of the main screen from the moment they are due until they are destroyed. A
 * component checks whether its bubble is due and queues a command; the command waits for a
 * visible, free place, has the component create the bubble, times it and has it hidden. The
 * component's showing flag links the two: the command's routine watches it to learn that something
 * else hid the bubble. The count of shows is kept in the prefs between activations and reset on
 * quit.
 */
#include "economy/main_screen/tooltips/tooltip.h"

#include "city/controller/city_controller.h"
#include "core/services/service_locator.h"
#include "core/utils/game_time.h"
#include "economy/main_screen/main_screen.h"
#include "economy/main_screen/panels/play_panel.h"
#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/system/prefs.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

using Halvex::Nakama::Time::GameTime;

namespace {

// One count for all tooltips.
constexpr const char* kShownTimesKey = "ShownTimesInSession";
// Serves both as the time a bubble has to shrink before it is destroyed and as the command's wait
// before it finishes.
constexpr float kHideSeconds = 1;

}  // namespace

void TooltipData::Fields(Archive& archive) {
  archive("_tooltipTemplateReference", tooltipTemplateReference);
  archive("_onScreenDurationSecs", onScreenDurationSecs);
  archive("_showOnSessionStart", showOnSessionStart);
  archive("_showEveryElapsedMinutes", showEveryElapsedMinutes);
  archive("_requiredLevel", requiredLevel);
}

Node& Tooltip::BuildBubble(Node& root) {
  // The zero-sized holder puts the foot of the bubble on the root's own point. Both clips animate
  // the root, so the bubble grows from there and shrinks back to it.
  const look::Widget bubble = look::Bubble(look::Widget(root).Size(0)).Named("Tooltip").Pin(anchor::Bottom);
  _button = bubble.Clickable();
  _animator = root.Add<Animator>();
  _animator->State("Show", clips::PopIn(root));
  _animator->State("Hide", clips::PopOut(root)).OnTrigger(HideTrigger);
  return bubble;
}

void Tooltip::BuildBubble(Node& root, std::string_view icon, std::string term) {
  const look::Widget bubble = look::Widget(BuildBubble(root)).AsColumn(8).Padding(14);
  look::Icon(bubble, icon, 96);
  look::Paragraph(bubble, std::move(term), 260).FontSize(36);
}

void LevelUpTooltipData::Fields(Archive& archive) {
  TooltipData::Fields(archive);
  archive("_showAfterCityBuildStep", showAfterCityBuildStep);
}

// An id already queued by another component leaves `command` null, and then nothing happens. A
// command that is reused keeps the display time it was made with, even if SetData has changed it
// since.
void TooltipComponent::QueueCommand(std::shared_ptr<MainScreenTooltipCommand>& command, const std::string& id,
                                    int priority) {
  if (!_mainScreenCommandQueue) return;
  if (!_mainScreenCommandQueue->Exists(id)) {
    command = std::make_shared<MainScreenTooltipCommand>(this, _data, id, priority);
    _mainScreenCommandQueue->AddCommand(command);
  } else if (command) {
    command->ResetTooltip();
  }
}

void TooltipComponent::ShowAfterCityLevelUps(std::function<bool()> condition) {
  _cityLoadedDisposable =
      CityBuilder::CityController::OnLoaded().Subscribe([this, condition](CityBuilder::CityController& city) {
        _buildingDisposable =
            city.IsOnLevelUpReactive().SubscribeToChanges([this, condition](bool levellingUp) {
              // Count 0 passes, count 1 passes only with showOnSessionStart, and 2 or more never
              // does. The condition is asked when the level-up ends, not when this is set up.
              const bool mayShow =
                  _shownTimesInSession == 0 || (_shownTimesInSession == 1 && _data.showOnSessionStart);
              if (!levellingUp && mayShow && condition()) TryShowTooltip();
            });
      });
}

void Tooltip::Init(Action tooltipClicked) {
  if (_button) _button->Init(std::move(tooltipClicked));
}

void Tooltip::Hide() {
  if (_button) _button->Deinit();
  _animator->SetTrigger(HideTrigger);
}

void TooltipComponent::SetData(TooltipData data, Action tooltipClicked) {
  _data = std::move(data);
  _tooltipClicked = std::move(tooltipClicked);
}

void TooltipComponent::OnActivated() { _shownTimesInSession = prefs::GetInt(kShownTimesKey, 0); }

void TooltipComponent::OnDeactivated() {
  HideTooltip(kHideSeconds);
  prefs::SetInt(kShownTimesKey, _shownTimesInSession);
}

void TooltipComponent::OnQuit() {
  // The field is cleared along with the pref, since a later OnDeactivated would write the old
  // count back.
  _shownTimesInSession = 0;
  prefs::SetInt(kShownTimesKey, 0);
}

// A forced show, or the first of the session with showOnSessionStart, ignores the interval.
// Otherwise the interval must be positive and its time past; the stamp starts at 0, so the first
// such show is due at once.
bool TooltipComponent::CanShow() const {
  if (_isShowing) return false;
  if (_forceShow || (_data.showOnSessionStart && _shownTimesInSession == 0)) return true;
  return _data.showEveryElapsedMinutes > 0 && _nextTimeToShowTimeStamp < GameTime::CurrentGameTimeTimestamp();
}

bool TooltipComponent::IsInSight() const {
  if (!GetNode().IsActive()) return false;
  const Ref<PlayPanel> panel = GetNode().GetInParents<PlayPanel>();
  // A component outside a play panel needs only an active node.
  return !panel || panel->IsIn();
}

bool TooltipComponent::IsPlaceFree() const {
  return std::ranges::none_of(
      GetNode().GetAll<TooltipComponent>(),
      [this](const Ref<TooltipComponent>& other) { return other.Get() != this && other->IsShowing(); });
}

void TooltipComponent::CheckTooltipVisibility() {
  if (CanShow()) TryShowTooltip();
}

void TooltipComponent::StartCheckingVisibility() {
  // Assigning drops the former timer, so repeated calls do not add up. Ticks are skipped until the
  // services are ready, because CanShow overrides may ask for them.
  _disposable = timers::Every(1, [this] {
    if (Orvalis::ServiceLocator::IsReady()) CheckTooltipVisibility();
  });
}

void TooltipComponent::ShowTooltip() {
  _forceShow = false;
  if (_tooltipInstance) return;
  // The show is counted before the bubble is created, so it counts even if the template yields
  // none.
  _isShowing = true;
  ++_shownTimesInSession;
  _tooltipInstance = Instantiate<Tooltip>(_data.tooltipTemplateReference, GetNode());
  if (!_tooltipInstance) return;
  _tooltipInstance->Init(_tooltipClicked);
  SetDataBeforeShow();
  _tooltipInstance->Show();
}

void TooltipComponent::HideTooltip(float delay) {
  // A second call does nothing, so it cannot push the next time back.
  if (!std::exchange(_isShowing, false)) return;
  // With 30 minutes, a bubble hidden at 1000 sets 2800, and CanShow passes from 2801 on.
  _nextTimeToShowTimeStamp = GameTime::CurrentGameTimeTimestamp() + _data.showEveryElapsedMinutes * 60;
  if (const Ref<Tooltip> bubble = std::exchange(_tooltipInstance, nullptr)) {
    bubble->Hide();
    bubble->GetNode().DestroyAfter(delay);
  }
}

MainScreenTooltipCommand::MainScreenTooltipCommand(Ref<TooltipComponent> tooltipComponent,
                                                   const TooltipData& data, std::string id, int priority)
    : MainScreenCommand(std::move(id), priority),
      _tooltipComponent(tooltipComponent),
      _onScreenDurationSecs(data.onScreenDurationSecs) {}

void MainScreenTooltipCommand::OnExecute() {
  if (!GetMainScreen()) return Finish();
  _routine = GetMainScreen()->Start(ShowTooltip());
}

Task<> MainScreenTooltipCommand::ShowTooltip() {
  // The component may be destroyed during any wait, so this is asked again after each one before
  // it is used.
  const auto gone = [this] { return !_tooltipComponent; };
  for (bool shownInFull = false; !shownInFull && !gone();) {
    co_await WaitUntil(
        [&] { return gone() || (_tooltipComponent->IsInSight() && _tooltipComponent->IsPlaceFree()); });
    if (gone()) break;
    _tooltipComponent->ShowTooltip();
    shownInFull = true;
    // With 5 seconds to show, a bar that leaves after 3 hides the bubble at once; when it returns,
    // the count restarts from 0 for the full 5. Each such return also adds to the count of shows.
    for (float shown = 0; shown < _onScreenDurationSecs; shown += frame::Delta()) {
      co_await NextFrame();
      // The bar slides away for a level or a building, and takes the bubble out of sight with it.
      if (gone() || !_tooltipComponent->IsShowing() || !_tooltipComponent->IsInSight()) {
        shownInFull = false;
        break;
      }
    }
    if (!gone()) _tooltipComponent->HideTooltip(shownInFull ? kHideSeconds : 0);
  }
  co_await Seconds(kHideSeconds);
  Finish();
}

void MainScreenTooltipCommand::ForceHideTooltip() {
  // The routine must stop first: it would take the hidden bubble for an interrupted one and show
  // it again.
  Release();
  if (_tooltipComponent) _tooltipComponent->HideTooltip(0);
  Finish();
}

void MainScreenTooltipCommand::HideTooltip() {
  if (IsExecuting()) ForceHideTooltip();
}
