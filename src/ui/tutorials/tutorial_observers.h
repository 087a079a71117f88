#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class LevelsBasedGameplay;
class OrbSystem;
class Piece;
class PushButton;
class TutorialActionDefinition;
class TutorialSystem;

// Watches the tutorial's active action; while it is its own, waits for one condition and then reports the
// action complete. Another action in its place cancels it.
class TutorialActionObserver : public Component {
 public:
  explicit TutorialActionObserver(const TutorialActionDefinition& definition) : _definition(&definition) {}

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { Dispose(); }

  bool IsActive() const { return _isActive; }

 protected:
  virtual void OnActionStarted();
  virtual void OnActionCancelled();
  void OnActionCompleted();
  // Ends the running sequence without recording it: its step can no longer be done.
  void CancelSequence();
  void Dispose();
  // Ends with this activation.
  void Keep(Subscription subscription);
  const TutorialActionDefinition& Definition() const { return *_definition; }
  // Null when no level is loaded.
  static Ref<LevelsBasedGameplay> Gameplay();

 private:
  void Bind();
  void OnActiveActionChanged(const TutorialActionDefinition* action);

  const TutorialActionDefinition* _definition;
  Ref<TutorialSystem> _tutorialSystem;
  bool _isActive = false;
  std::optional<SubscriptionGroup> _disposable;
  Subscription _disposableAction;
  Subscription _waitServiceLocator;
};

// Completes on a click of its button.
class TutorialActionObserverButtonClick : public TutorialActionObserver {
 public:
  TutorialActionObserverButtonClick(const TutorialActionDefinition& definition, Ref<PushButton> button)
      : TutorialActionObserver(definition), _targetButton(std::move(button)) {}

 protected:
  void OnActionStarted() override;
  void OnActionCancelled() override;
  virtual void ButtonClicked();
  void RemoveListener() { _click.Dispose(); }

  Ref<PushButton> _targetButton;

 private:
  Subscription _click;
};

// The booster's use button: puts the piece that the tutorial lifted back on the board.
class BoosterTutorialWaitHitButtonClicked : public TutorialActionObserverButtonClick {
 public:
  using TutorialActionObserverButtonClick::TutorialActionObserverButtonClick;
  void OnDeactivated() override;

 protected:
  void OnActionStarted() override;
  void ButtonClicked() override;

 private:
  Ref<Piece> _piece;
};

// Lifts the piece that a booster tutorial names towards the camera, points at it, and completes once the
// booster's selector is over it. The aiming closed before that ends the tutorial, with the piece put back.
class BoosterTutorialWaitOverPieceActionObserver : public TutorialActionObserver {
 public:
  static constexpr char TutorialBooster[] = "TutorialBooster";

  BoosterTutorialWaitOverPieceActionObserver(const TutorialActionDefinition& definition,
                                             std::string uiTemplate)
      : TutorialActionObserver(definition), _uiTemplate(std::move(uiTemplate)) {}

  void OnDeactivated() override;
  // Its piece is on the board and waits for the selector.
  bool AwaitsPick() const { return IsActive() && _piece; }

  float _pieceZOffset = -1.5f;

 protected:
  void OnActionStarted() override;

 private:
  void OnPieceHighlighted();
  void ShowPointer();

  std::string _uiTemplate;
  Ref<Node> _activeUITemplate;
  Ref<Piece> _piece;
  Vec3 _piece2dPosition{0};
};

// The orb's button: the launcher waits until it is tapped, and the orb's unlock sounds a moment later.
class ButtonClickObserverWithBlockedOrb : public TutorialActionObserver {
 public:
  ButtonClickObserverWithBlockedOrb(const TutorialActionDefinition& definition, Ref<PushButton> button)
      : TutorialActionObserver(definition), _targetButton(std::move(button)) {}

 protected:
  void OnActionStarted() override;
  void OnActionCancelled() override;

 private:
  void OnClicked();
  void UnblockOrb();

  Ref<PushButton> _targetButton;
  Ref<LevelsBasedGameplay> _gameplay;
  Subscription _click;
};

// Completes on a won level; a lost one is ignored.
class LevelFinishedActionObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

// Completes when the level's HUD comes up.
class LevelStartedActionObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

class OrbFilledActionObserver : public TutorialActionObserver {
 public:
  OrbFilledActionObserver(const TutorialActionDefinition& definition, Ref<OrbSystem> orbSystem)
      : TutorialActionObserver(definition), _orbSystem(std::move(orbSystem)) {}

 protected:
  void OnActionStarted() override;

 private:
  Ref<OrbSystem> _orbSystem;
};

// Completes on any shot.
class ShooterBallDroppedActionObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;
  void OnBallDropped() { OnActionCompleted(); }

 protected:
  void OnActionStarted() override;
};

class ShooterBallsFusedActionObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

class ShooterBallsSpawnedActionObserver : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

// Completes on the first swap after `delay` seconds; `blockShoot` holds the launcher until then.
class ShooterBallsSwappedActionObserver : public TutorialActionObserver {
 public:
  ShooterBallsSwappedActionObserver(const TutorialActionDefinition& definition, bool blockShoot, float delay)
      : TutorialActionObserver(definition), _blockShoot(blockShoot), _delay(delay) {}

 protected:
  void OnActionStarted() override;
  void OnActionCancelled() override;

 private:
  bool _blockShoot;
  float _delay;
  Ref<LevelsBasedGameplay> _gameplay;
};

// Shows hint templates under itself until its button is clicked.
class TutorialActionObserverCreateUiTemplateUntilButtonClicked : public TutorialActionObserverButtonClick {
 public:
  TutorialActionObserverCreateUiTemplateUntilButtonClicked(const TutorialActionDefinition& definition,
                                                           Ref<PushButton> button,
                                                           std::vector<std::string> uiTemplates)
      : TutorialActionObserverButtonClick(definition, std::move(button)),
        _uiTemplates(std::move(uiTemplates)) {}

  void OnDeactivated() override;

 protected:
  void OnActionStarted() override;
  void ButtonClicked() override;

 private:
  std::vector<std::string> _uiTemplates;
  std::vector<Ref<Node>> _activeUITemplates;
};

// Completes on the first press anywhere.
class TutorialActionObserverScreenClick : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;

 protected:
  void OnActionStarted() override;
};

class TutorialActionObserverTimer : public TutorialActionObserver {
 public:
  TutorialActionObserverTimer(const TutorialActionDefinition& definition, float delay)
      : TutorialActionObserver(definition), _delay(delay) {}

 protected:
  void OnActionStarted() override;

 private:
  float _delay;
};

// Holds the aiming for `delay` seconds, then completes.
class TutorialActionObserverTimerBlockInput : public TutorialActionObserver {
 public:
  TutorialActionObserverTimerBlockInput(const TutorialActionDefinition& definition, float delay)
      : TutorialActionObserver(definition), _delay(delay) {}

 protected:
  void OnActionStarted() override;
  void OnActionCancelled() override;

 private:
  float _delay;
  Ref<LevelsBasedGameplay> _gameplay;
};

// Completes when an animation event, or other code, says that its animation has ended.
class TutorialActionObserverWaitForAnimationEnd : public TutorialActionObserver {
 public:
  using TutorialActionObserver::TutorialActionObserver;
  void TutorialActionObserverOnAnimationEnd() { OnActionCompleted(); }
};
