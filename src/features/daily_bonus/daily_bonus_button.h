#pragma once

#include <memory>

#include "economy/events/events_screen.h"
#include "economy/main_screen/tooltips/tooltip.h"

class DailyBonusFeature;
class Label;

// The daily bonus's tile on the events screen: "Ready!" with a badge, or the time until the next one.
class DailyBonusButton : public EventsTimerButton {
 public:
  void Build(Node& root);
  void Init(DailyBonusFeature& dailyBonusSystem, Action onOpen);
  void Refresh() { SetButton(); }

 protected:
  void UpdateTimer() override;

 private:
  void SetTimeForNextDailyBonus();

  Ref<Label> _timeForNextDailyText;
  Ref<Node> _readyObj;
  Ref<Node> _countdownObj;
  Ref<DailyBonusFeature> _dailyBonusSystem;
};

// The tooltip's tuning.
struct DailyBonusTooltipData : TooltipData {
  void Fields(Archive& archive);

  bool _showAfterCityBuildStep = false;
};

// The bubble over the events tab that says the daily bonus is waiting.
class DailyBonusTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "DailyBonusTooltip";

  void Build(Node& root);
};

// Decides when the daily bonus's bubble is due: while the bonus is ready, on the main screen.
class DailyBonusTooltipComponent : public TooltipComponent {
 public:
  static constexpr char DailyBonusCommandId[] = "DailyBonusTooltip";

  static const DailyBonusTooltipData& Tuning();

  void Setup(DailyBonusFeature& feature, Action tooltipClicked);
  bool CanShow() const override;
  void TryShowTooltip() override;
  void UpdateVisibility(bool isInMainScreen);

  void OnDestroyed() override;

 private:
  void OnDailyBonusAvailable(bool active);

  Ref<DailyBonusFeature> _dailyBonusSystem;
  Subscription _buildingDisposable;
  Subscription _cityLoadDisposable;
  Subscription _screenChangeDisposable;
  Subscription _availableDisposable;
  std::shared_ptr<MainScreenTooltipCommand> _command;
};
