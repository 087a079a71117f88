#pragma once

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

// Short animations over the level. Each tells of its clip's end, and whoever opened it closes it.

// Cheers when few moves are left.
class LastMovesScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int /*moves*/, Action onAnimationFinished) {
    _onAnimationFinished = std::move(onAnimationFinished);
  }
  void OnLastMovesAnimationEnds() { CallIfSet(_onAnimationFinished); }

 private:
  Action _onAnimationFinished;
};

// Cheers when one goal is left.
class LastGoalScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action onAnimationFinished) { _onAnimationFinished = std::move(onAnimationFinished); }
  void OnLastMovesAnimationEnds() { CallIfSet(_onAnimationFinished); }

 private:
  Action _onAnimationFinished;
};

// Plays when the level is won.
class CelebrationScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action onAnimationEnds) { _onAnimationEnds = std::move(onAnimationEnds); }
  void OnAnimationCelebrationEnds() { CallIfSet(_onAnimationEnds); }

 private:
  Action _onAnimationEnds;
};

// Says that a tap speeds the end of the level up. It takes no touch itself.
class TapToSkipEndSequencePopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
};
