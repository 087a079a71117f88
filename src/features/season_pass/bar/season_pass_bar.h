#pragma once

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class GameScoreSystem;
class SeasonPassSystem;
class SpecialProgressBar;
class TweenPlayer;

namespace _Game::Ui::Common {
class RewardView;
}

// The star bar of the home screen. A tap shows the next reward, or the season's screen.
class SeasonPassBar : public Component {
 public:
  void Build(Node& root);
  void Init();
  // On the season pass screen, where a tap explains the season pass.
  void InitOnSeasonPassScreen(Action onInfoClicked, bool premium);
  // Fills the bar at once, as a tier is unlocked by a video.
  void FakeEndProgressBar();

  // Shows the pre-season bar's reward for a moment.
  void ShowTooltips();
  void CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback);
  // These two do nothing before Init.
  void UpdateProgressBar();
  void UpdateStats(bool barCompleted);

 private:
  void SetupTooltip();
  void OnStarProgressBarSelected();
  Task<> TooltipRoutine();

  Ref<SpecialProgressBar> _progressBar;
  Ref<_Game::Ui::Common::RewardView> _reward;
  Ref<TweenPlayer> _tooltipAnimation;
  Ref<SeasonPassSystem> _seasonPassSystem;
  TaskHandle _tooltipRoutine;
  Action _infoClicked;
  bool _isSeasonPassScreen = false;
  Subscription _seasonEnd;
};
