#pragma once

#include <functional>
#include <string>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class GameScoreSystem;
class Image;
class Label;
class SeasonPassSystem;

// Fans out the stars of a won level around its node, then flies them to an icon.
class StarChestStarsAnimator : public Component {
 public:
  // Told of each arrival; a star beyond those needed has `crashed`.
  using Arrival = std::function<void(bool crashed)>;

  void SpawnEarnedStars(int count, int neededStars, Ref<Node> targetIcon, const Arrival& onFinished);

 private:
  Task<> Fly(int index, int count, Ref<Node> targetIcon, Action onArrived);
};

// Shows the stars of the current milestone and what waits at its end. It changes nothing of the season pass.
class SpecialProgressBar : public Component {
 public:
  void Build(Node& root);
  void Init(SeasonPassSystem& seasonPassSystem);

  // Takes the last level's stars from the score service and flies them in.
  void CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback);
  // Reloads from the season pass.
  void UpdateStats(bool barCompleted);
  void UpdateProgress() { SetSeasonPassProgress(false); }
  // Full in half a second.
  void FakeEnd();
  void SetPremiumLook(bool premium);

 protected:
  void ShowStars(int current, int total);
  void ShowMoreStars(int count);
  void StopWatching() { _disposables.Clear(); }

 private:
  void UpdateRewardIcon();
  void SetSeasonPassProgress(bool animated);
  void OnStarArrived(bool crashed);
  void AddStar();

  Ref<Image> _progressBar;
  Ref<Label> _progressBarLbl;
  Ref<Image> _slot;
  Ref<Label> _slotNumber;
  Ref<Node> _starIcon;
  Ref<StarChestStarsAnimator> _starsAnimator;

  Ref<SeasonPassSystem> _seasonPassSystem;
  int _currentStars = 0;
  int _totalStarsCount = 0;
  int _starsInFlight = 0;
  bool _premiumLook = false;
  Action _finishAnimationCallback;
  SubscriptionGroup _disposables;
};
