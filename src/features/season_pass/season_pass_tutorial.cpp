/*
 * Teaches and reminds the player about the season's rewards on the main screen. The tooltip
 * component watches screen changes and queues its bubble while rewards wait. The tutorial trigger
 * listens to the season's state and queues a command, which tests validity again before it starts
 * the sequence. Two observers then complete the steps that wait for a screen or a scroll, and the
 * registered templates draw the steps' bubbles.
 */
#include "features/season_pass/season_pass_tutorial.h"

#include "city/controller/city_controller.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "economy/main_screen/main_screen.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "features/season_pass/screens/season_pass_screen.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_ui_controller.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_overlay.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/tutorials/tutorial_templates.h"

using UiPackage::UiSystem;

namespace {

const SeasonPassTooltipData& Tuning() { return tuning::Get<SeasonPassTooltipData>("SeasonPassTooltipData"); }

// A bubble with its tail towards a named object, and a tapping hand over that object.
void BuildPointer(Node& root, std::string target, std::string term, Vec2 tail, Vec2 bubbleAt) {
  const look::Widget content = TutorialTemplateContent(root);
  const look::Widget over = look::Group(content, "Over", {0, 0});
  // The bubble and the hand are both built under the group that carries the pointing component, so
  // the two belong to one target.
  over.Add<TutorialPointAt>(std::move(target));
  const look::Widget bubble = look::Bubble(over, tail).At(bubbleAt.x, bubbleAt.y);
  look::Paragraph(bubble, std::move(term), 600);
  TappingHand(over);
}

void BuildBubble(Node& root, std::string term, float y) {
  const look::Widget bubble =
      look::Bubble(TutorialTemplateContent(root), anchor::Bottom).Straddle(anchor::Top, 0, y);
  look::Paragraph(bubble, std::move(term), 700);
}

}  // namespace

void SeasonPassTooltip::Build(Node& root) { BuildBubble(root, "season/ticket", "ID_SEASON_PASS_TOOLTIP"); }

// Tooltip

void SeasonPassTooltipComponent::SetData(SeasonPassSystem& seasonPassSystem, Action tooltipClicked) {
  // FeatureCondition reads this field and answers false while it is empty, so it is set before
  // anything below can ask.
  _seasonPassSystem = seasonPassSystem;
  TooltipComponent::SetData(Tuning(), std::move(tooltipClicked));
  if (Tuning().showAfterCityBuildStep) ShowAfterCityLevelUps([this] { return FeatureCondition(); });
  // Any screen other than the main one passes false and takes the bubble down.
  _updateVisibilityDisposable = UiSystem::OnScreenActivated().Subscribe(
      [this](const Ref<UiPackage::UiScreen>& screen) { UpdateVisibility(bool(screen.As<MainScreen>())); });
  // The main screen may already be active when the component is set up, so the first check does
  // not wait for an activation.
  CheckTooltipVisibility();
}

void SeasonPassTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  // The queue can outlive this component, so a command still waiting in it is taken out here.
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}

bool SeasonPassTooltipComponent::FeatureCondition() const {
  return _seasonPassSystem && _seasonPassSystem->IsSeasonPassAvailable() &&
         _seasonPassSystem->HaveRewardsReadyToClaimed();
}

bool SeasonPassTooltipComponent::CanShow() const { return TooltipComponent::CanShow() && FeatureCondition(); }

void SeasonPassTooltipComponent::UpdateVisibility(bool isInMainScreen) {
  if (isInMainScreen) {
    // Checking starts again on each return to the main screen, since leaving it stops the checks.
    StartCheckingVisibility();
    // The screen's tooltip pass may come before the first second is over.
    return CheckTooltipVisibility();
  }
  StopCheckingVisibility();
  // Stopping the checks only prevents new bubbles; one already queued or showing is hidden through
  // its command, which is empty until one has been queued.
  if (_command) _command->ForceHideTooltip();
}

// The queued command is tied to _command, the handle that UpdateVisibility and OnDestroyed use to
// hide or remove it.
void SeasonPassTooltipComponent::TryShowTooltip() { QueueCommand(_command, kCommandId, 1); }

// Tutorial

TutorialSequence& SeasonPassTutorialTrigger::Sequence() { return TutorialSequence::Load("SeasonPass"); }

SeasonPassTutorialTrigger::SeasonPassTutorialTrigger() : TutorialTrigger(Sequence()) {}

bool SeasonPassTutorialTrigger::IsTutorialValid(const SeasonPassSystem& seasonPassSystem) {
  const Ref<TutorialSystem> tutorials = Orvalis::ServiceLocator::GetService<TutorialSystem>();
  // Index 0 with false is the first free reward. Once it is claimed there is nothing left to
  // teach, even if the tutorial itself never ran.
  return !tutorials->IsFinishedTutorial(Sequence().TutorialID()) &&
         !seasonPassSystem.Data()->IsClaimedMilestoneReward(0, false);
}

void SeasonPassTutorialTrigger::SyncState() {
  TutorialTrigger::SyncState();
  if (_isTutorialCompleted) return;
  SeasonPassSystem& seasonPass = *Orvalis::ServiceLocator::GetService<SeasonPassSystem>();
  // A player who has already claimed the first reward gets the tutorial marked as finished, and
  // the trigger goes away without subscribing to anything.
  if (!IsTutorialValid(seasonPass)) {
    FinishTutorial();
    return DestroyTrigger();
  }
  // Assigning the subscription replaces an earlier one, so a repeated sync does not leave two
  // listeners.
  _waitForCommandDisposable = seasonPass.GetState().Stream().Subscribe(
      [this, system = Ref<SeasonPassSystem>(seasonPass)](SeasonPassSystem::SeasonPassState state) {
        // Validity is tested again at each state change, because the first reward may have been
        // claimed since the subscription was made.
        if (state != SeasonPassSystem::SeasonPassState::AVAILABLE || !system || !IsTutorialValid(*system))
          return;
        // The state can become AVAILABLE more than once; the id check keeps a single command in
        // the queue.
        if (_mainScreenCommandQueue->Exists(SeasonPassTutorialCommand::kId)) return;
        _mainScreenCommandQueue->AddCommand(std::make_shared<SeasonPassTutorialCommand>(*this, *system));
      });
}

void SeasonPassTutorialTrigger::OnDestroyed() {
  TutorialTrigger::OnDestroyed();
  // The callback uses this trigger, so the subscription must not outlast it.
  _waitForCommandDisposable = {};
}

SeasonPassTutorialCommand::SeasonPassTutorialCommand(SeasonPassTutorialTrigger& trigger,
                                                     SeasonPassSystem& seasonPassSystem)
    : MainScreenCommand(kId, -2), _tutorialTrigger(trigger), _seasonPassSystem(seasonPassSystem) {}

bool SeasonPassTutorialCommand::CanExecute() {
  // The welcome comes first: the season's clock starts there.
  return _seasonPassSystem && _seasonPassSystem->IsSeasonPassAvailable() &&
         !_seasonPassSystem->SeasonNeedsToStart() && SeasonPassSystem::IsShown();
}

void SeasonPassTutorialCommand::OnExecute() {
  // Time passes between queueing and execution, and the reward may be claimed meanwhile. The
  // command still finishes, so the queue is not left waiting for a tutorial that does not start.
  if (!_tutorialTrigger || !_seasonPassSystem ||
      !SeasonPassTutorialTrigger::IsTutorialValid(*_seasonPassSystem)) {
    return Finish();
  }
  // The command stays in progress until the sequence reports its end. The callback holds the bare
  // command, which must therefore live that long.
  _tutorialTrigger->StartSequence([this] { Finish(); });
}

void SeasonPassGoToMainScreenObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  // On the next frame: the next step must not start while this one's start is still being told.
  if (UiSystem::GetTopScreen().As<MainScreen>())
    return Keep(timers::AfterFrames(1, [this] { OnActionCompleted(); }));
  Keep(UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
    if (screen.As<MainScreen>()) OnActionCompleted();
  }));
}

void SeasonPassScreenScrollObserver::OnActionStarted() {
  TutorialActionObserver::OnActionStarted();
  // If the screen is already on top no activation will follow, so the scroll starts at once;
  // otherwise it waits for the screen to open.
  if (const Ref<UiPackage::UiScreen> top = UiSystem::GetTopScreen(); top && top.As<SeasonPassScreen>()) {
    return Scroll(*top);
  }
  Keep(UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
    if (screen && screen.As<SeasonPassScreen>()) Scroll(*screen);
  }));
}

void SeasonPassScreenScrollObserver::Scroll(UiPackage::UiScreen& screen) {
  // The cast is unchecked: both callers test the screen's type first, and a new caller must do the
  // same.
  static_cast<SeasonPassScreen&>(screen).PlayTutorialScrollAnimation();
  // The step ends by the clock and not by the animation, so the delay has to cover the whole
  // scroll.
  Keep(timers::After(_delay, [this] { OnActionCompleted(); }));
}

void RegisterSeasonPassTutorialTemplates() {
  templates::Register<SeasonPassTooltip>(SeasonPassTooltip::kTemplate);
  templates::Register("SeasonPassTutorialBar", [](Node& root) {
    // The tail and the offset go together: a tail at the top with y -330 puts the bubble below its
    // target, while the claim step's bottom tail with y 330 puts it above.
    BuildPointer(root, "StarBar", "ID_SEASON_PASS_TUTORIAL_TAP_BAR", anchor::Top, {0, -330});
  });
  // This step has no tapping hand, as SeasonPassScreenScrollObserver completes a scroll step
  // without a tap.
  templates::Register("SeasonPassTutorialScroll",
                      [](Node& root) { BuildBubble(root, "ID_SEASON_PASS_TUTORIAL_STAR_BAR", -560); });
  templates::Register("SeasonPassTutorialClaim", [](Node& root) {
    BuildPointer(root, "SeasonPassFirstFreeSlot", "ID_SEASON_PASS_TUTORIAL_FREE_REWARD", anchor::Bottom,
                 {120, 330});
  });
  templates::Register("SeasonPassTutorialInfo", [](Node& root) {
    BuildPointer(root, "SeasonPassInfoAnchor", "ID_SEASON_PASS_TUTORIAL_INFO", anchor::TopRight,
                 {-260, -300});
  });
}
