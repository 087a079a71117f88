#pragma once

#include <memory>

#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/main_screen/tooltips/tooltip.h"
#include "ui/tutorials/tutorial_observers.h"
#include "ui/tutorials/tutorial_triggers.h"

class Archive;
class Label;
class SeasonPassSystem;
class TutorialSequence;
namespace UiPackage {
class UiScreen;
}

// The tooltip's tuning.
struct SeasonPassTooltipData : LevelUpTooltipData {};

// The bubble over the events button: rewards are waiting.
class SeasonPassTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "SeasonPassTooltip";

  void Build(Node& root);
};

// Invites the player to the season's rewards while some wait to be claimed, from the events button.
class SeasonPassTooltipComponent : public TooltipComponent {
 public:
  static constexpr char kCommandId[] = "SeasonPassTooltip";

  void SetData(SeasonPassSystem& seasonPassSystem, Action tooltipClicked);
  bool CanShow() const override;
  void TryShowTooltip() override;
  void UpdateVisibility(bool isInMainScreen);
  void OnDestroyed() override;

 private:
  bool FeatureCondition() const;

  Ref<SeasonPassSystem> _seasonPassSystem;
  std::shared_ptr<MainScreenTooltipCommand> _command;
  Subscription _updateVisibilityDisposable;
};

// Starts the season's tutorial from the main screen's queue while a season runs and its first free reward
// waits.
class SeasonPassTutorialTrigger : public TutorialTrigger {
 public:
  static TutorialSequence& Sequence();

  SeasonPassTutorialTrigger();
  static bool IsTutorialValid(const SeasonPassSystem& seasonPassSystem);
  void StartSequence(Action onFinish) { ActivateSequence(std::move(onFinish)); }
  void OnDestroyed() override;

 protected:
  void SyncState() override;

 private:
  MainScreenCommandQueue* _mainScreenCommandQueue = &MainScreenCommandQueue::Main();  // Outlives screens.
  Subscription _waitForCommandDisposable;
};

class SeasonPassTutorialCommand : public MainScreenCommand {
 public:
  static constexpr char kId[] = "SeasonPassTutor";

  SeasonPassTutorialCommand(SeasonPassTutorialTrigger& trigger, SeasonPassSystem& seasonPassSystem);

  bool CanExecute() override;

 private:
  void OnExecute() override;

  Ref<SeasonPassTutorialTrigger> _tutorialTrigger;
  Ref<SeasonPassSystem> _seasonPassSystem;
};

// Completes its step once the main screen is on top.
class SeasonPassGoToMainScreenObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

// Plays the season pass screen's tutorial scroll, and completes its step `delay` seconds later.
class SeasonPassScreenScrollObserver : public TutorialActionObserver {
 public:
  SeasonPassScreenScrollObserver(const TutorialActionDefinition& definition, float delay)
      : TutorialActionObserver(definition), _delay(delay) {}

 protected:
  void OnActionStarted() override;

 private:
  void Scroll(UiPackage::UiScreen& screen);

  float _delay;
};

void RegisterSeasonPassTutorialTemplates();
