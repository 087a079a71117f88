#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/main_screen/main_screen_command_queue.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"

class Animator;
class MainScreenTooltipCommand;
class Archive;

namespace UiPackage {
class UiButton;
}

// When a tooltip of the main screen shows, and for how long.
struct TooltipData {
  void Fields(Archive& archive);

  std::string tooltipTemplateReference;
  float onScreenDurationSecs = -1;
  bool showOnSessionStart = false;
  int64_t showEveryElapsedMinutes = -1;  // At 0 or less it does not come back by itself.
  int requiredLevel = -1;
};

// For a tooltip that may also come when a city level-up ends.
struct LevelUpTooltipData : TooltipData {
  void Fields(Archive& archive);

  bool showAfterCityBuildStep = false;
};

// On the root of a bubble that advertises a feature beside its button.
class Tooltip : public Component {
 public:
  static constexpr std::string_view HideTrigger = "hide";

  void Init(Action tooltipClicked);
  virtual void Show() {}
  void Hide();

 protected:
  // For Build: a bubble that springs up from `root` and can be tapped. Returns its column.
  Node& BuildBubble(Node& root);
  // The same, with a picture over a short text.
  void BuildBubble(Node& root, std::string_view icon, std::string term);

 private:
  Ref<Animator> _animator;
  Ref<UiPackage::UiButton> _button;  // Optional.
};

// Decides when its bubble is due, and shows it under its own node when the queued command says so.
class TooltipComponent : public Component {
 public:
  void SetData(TooltipData data, Action tooltipClicked);
  void SetupCommandQueue(MainScreenCommandQueue& queue) { _mainScreenCommandQueue = &queue; }
  bool IsShowing() const { return _isShowing; }
  // Whether a bubble shown now would be seen: its node is active, and the bar that holds it has not slid
  // away.
  bool IsInSight() const;
  // Whether no other tooltip of the same place shows its bubble now: they take turns there.
  bool IsPlaceFree() const;

  virtual bool CanShow() const;
  // Queues the command that shows the bubble.
  virtual void TryShowTooltip() {}
  void CheckTooltipVisibility();
  // Once a second.
  void StartCheckingVisibility();
  void StopCheckingVisibility() { _disposable = {}; }

  void ShowTooltip();
  // The bubble has `delay` seconds to shrink away.
  void HideTooltip(float delay);
  // Puts its command in the queue, or has the one there run again.
  void QueueCommand(std::shared_ptr<MainScreenTooltipCommand>& command, const std::string& id, int priority);
  // Each time a city level-up ends: at most once a run, or twice with `showOnSessionStart`, when
  // `condition` holds.
  void ShowAfterCityLevelUps(std::function<bool()> condition);

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { StopCheckingVisibility(); }
  void OnQuit() override;

 protected:
  virtual void SetDataBeforeShow() {}

  TooltipData _data;
  Ref<Tooltip> _tooltipInstance;
  int _shownTimesInSession = 0;
  bool _forceShow = false;
  MainScreenCommandQueue* _mainScreenCommandQueue = nullptr;  // The queues outlive every screen.

 private:
  int64_t _nextTimeToShowTimeStamp = 0;
  bool _isShowing = false;
  Subscription _disposable;
  Subscription _cityLoadedDisposable;
  Subscription _buildingDisposable;
  Action _tooltipClicked;
};

// Keeps a tooltip up for its time, counted only while it can be seen: one that its bar takes away comes back
// in full once the bar is back. It stays in its queue, and runs again only after ResetTooltip.
class MainScreenTooltipCommand : public MainScreenCommand {
 public:
  MainScreenTooltipCommand(Ref<TooltipComponent> tooltipComponent, const TooltipData& data, std::string id,
                           int priority);
  ~MainScreenTooltipCommand() override { _routine.Stop(); }

  bool CanExecute() override { return !HasStarted() && !HasFinished(); }
  bool ShouldDestroyAfterExecution() override { return false; }
  void Release() override { _routine.Stop(); }

  void ForceHideTooltip();
  // Only while the command runs.
  void HideTooltip();
  void ResetTooltip() { Rearm(); }

 private:
  void OnExecute() override;
  // The screen hosts the routine, which would otherwise end with the bubble still up.
  void OnMainScreenUnSet() override { HideTooltip(); }
  Task<> ShowTooltip();

  Ref<TooltipComponent> _tooltipComponent;
  float _onScreenDurationSecs;
  TaskHandle _routine;
};
