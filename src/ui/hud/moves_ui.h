#pragma once

#include <string_view>

#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class Label;

// The HUD's counter of the shots that are left.
class MovesUi : public Component {
 public:
  static constexpr std::string_view UpdateCounter = "UpdateCounter";
  static constexpr std::string_view UpdateCounterFast = "UpdateCounterFast";
  static constexpr std::string_view SpeedMultiplier = "speedMultiplier";
  static constexpr std::string_view Punch = "Punch";
  // From here on the infinity sign stands for the number.
  static constexpr int kUnlimitedMoves = 1000;

  void Build(Node& root);
  void OnStarted() override;

  int Moves() const { return _moves; }
  Ref<Node> TextTransform() const { return textRootTransform; }
  // Shows the level's remaining moves, and answers them.
  int SetRemainingMoves(bool animated);
  void SetMoves(int moves, bool animated);
  void ActualizeMovesLabels();
  void PlayMovesChangedAnimation();
  void SetAnimationSpeed(bool isFast) { _currentTrigger = isFast ? UpdateCounterFast : UpdateCounter; }
  void SetPunchEffect();

 private:
  void KeepUpWithFastChanges();

  Ref<Label> _movesText;
  Ref<Label> _movesTextNext;
  Ref<Node> _infiniteSprite;
  Ref<Animator> _movesAnimator;
  Ref<Node> textRootTransform;
  int _moves = 0;
  std::string_view _currentTrigger = UpdateCounter;
  double _lastMoveSetTime = 0;
};

// Everybody's way to the moves counter. It has the widget from Init to Deinit.
class MovesUiController {
 public:
  void Init(Ref<MovesUi> movesUi);
  void Deinit() { _movesUi = nullptr; }

  void SetMoves(int moves, bool animated) { _movesUi->SetMoves(moves, animated); }
  int UpdateMoves(bool animated) { return _movesUi->SetRemainingMoves(animated); }
  void SetRemainingMoves() { _movesUi->SetRemainingMoves(false); }
  Ref<Node> TextTransform() const { return _movesUi->TextTransform(); }
  void SetPunchEffect() { _movesUi->SetPunchEffect(); }
  // Counts extra moves in, one every `ballDelay` seconds.
  Task<> AddBallsAnimatedRoutine(int moves, float ballDelay);

 private:
  Ref<MovesUi> _movesUi;
};
