#pragma once

#include <functional>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

class Animator;
class BalloonRewardData;
class BezierSpline;
class GameTrackingSystem;
class HapticManager;

// One balloon of the bunch, and the puff it leaves when it pops.
struct BallonObject {
  Ref<Node> Ballon;
  Ref<Node> Fx;
};

// Carries the bunch along its path over the town, and holds still a moment after each tap.
class BallonMovement : public Component {
 public:
  void OnFrame() override;
  void Pause();

  Ref<Node> _target;
  Ref<BezierSpline> _spline;
  float _timeMultiplier = 24;
  float _distanceMultiplier = 1;
  float _pauseTime = 0.6f;

 private:
  float _elapsedTime = 0;
  float _currentPauseTime = 0;
};

// The bunch of balloons over the town: each tap pops one, and the last one opens the bunch.
class BalloonReward : public Component, public PointerHandler {
 public:
  static constexpr char kTemplate[] = "City/BalloonReward";
  static constexpr char Open[] = "open";
  static constexpr char Hit[] = "hit";

  void Build(Node& root);
  void Init(BalloonRewardData& data, Action explosionCallback);
  void UpdateBalloonVisibility(bool isVisible);
  void OnPointerClick(const PointerEvent& event) override;
  int BalloonsLeft() const;

 private:
  void PopBalloon();
  Task<> OpenRoutine();
  Task<> ScaleIn();

  Ref<Animator> _animator;
  Ref<BallonMovement> _movement;
  std::vector<BallonObject> _balloons;
  BalloonRewardData* _data = nullptr;  // The feature's record, which outlives the bunch.
  Action _explosionCallback;
  int _totalBalloons = 0;
  bool _allowInput = false;
  Ref<HapticManager> _hapticMgr;
  Ref<GameTrackingSystem> _gameTracking;
  TaskHandle _scaling;
};
