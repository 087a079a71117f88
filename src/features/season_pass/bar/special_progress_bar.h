#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "engine/async/event.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Camera;
class FlyingToTargetUIElement;
class GameScoreSystem;
class Image;
class Label;
class SeasonPassSystem;

// Flies the stars of a won level to an icon: each first moves from one spawn point to its own place, then
// flies on. Its fields are set in the bar's template.
class StarChestStarsAnimator : public Component {
 public:
  // Told of each arrival; a star beyond those needed has `crashed`.
  using Arrival = std::function<void(bool crashed)>;
  static constexpr char kStarTemplate[] = "SeasonPass/FlyingStar";
  static void RegisterTemplates();

  void OnCreated() override;
  void SpawnEarnedStars(int count, int neededStars, Ref<Node> targetIcon, const Arrival& onFinished);

  Ref<Node> initialSpawnTransform;
  // Star i moves first to point i; a star past the list goes towards the world's origin.
  std::vector<Ref<Node>> starSpawnTransforms;
  float starsInitialAnimationTime = 0.35f;
  float starsFlyAnimationDelay = 0.45f;
  float starsFlyAnimationTime = 0.38f;
  // The start delay of star i; none past the list.
  std::vector<float> starsAnimationDelay;
  std::string toTargetUIElementTemplate;
  Curve showAnimationPositionCurve = Ease::OutBack;
  Ref<Camera> uiCamera;

 private:
  // A point in the world as a place in this rectangle, which the stars share.
  Vec3 ToLocal(Vec3 world) const;
  void ShowStar(int index, FlyingToTargetUIElement& star, Vec3 target, Action onArrived);
};

// Shows the stars of the current milestone and what waits at its end. It changes nothing of the season pass.
class SpecialProgressBar : public Component {
 public:
  void Build(Node& root);
  void Init(SeasonPassSystem& seasonPassSystem);

  // Takes the last level's stars from the score service and flies them in.
  void CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback);
  // Reloads from the season pass; a completed bar also takes the stars that the next one needs.
  void UpdateStats(bool barCompleted);
  // Reloads the stars, keeping the bar's length.
  void SetCurrentState();
  // Fills up in half a second, then reloads as a completed bar.
  void FakeEndProgress();
  void SetPremiumLook(bool premium);
  void AddStarDebug() { AddStar(); }

  // Shown, and needed, as last loaded.
  Property<int> currentStars;
  Property<int> targetStars;

 protected:
  void ShowStars(int current, int total);
  void ShowMoreStars(int count);
  void StopWatching() { _disposables.Clear(); }

 private:
  void UpdateRewardIcon();
  void SetSeasonPassProgress(bool animated);
  Task<> PlayStarSounds(int count);
  void OnStarArrived(bool crashed);
  void AddStar();
  // None while one plays.
  void BounceStarIcon();

  Ref<Image> _progressBar;
  Ref<Label> _progressBarLbl;
  Ref<Image> _slot;
  Ref<Label> _slotNumber;
  Ref<Node> _starIcon;
  Ref<StarChestStarsAnimator> _starsAnimator;

  Ref<SeasonPassSystem> _seasonPassSystem;
  int _totalStarsCount = 0;
  int _starsInFlight = 0;
  bool _premiumLook = false;
  Action _finishAnimationCallback;
  Tween _tweener;
  SubscriptionGroup _disposables;
};
