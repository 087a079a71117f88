#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "pieces/model/piece_layer_types.h"

class TutorialActionDefinition;
class TutorialBoosterActionDefinition;
class TutorialSequence;
class TutorialSystem;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_BoostersTutorials;
struct RCM_GameplayTutorials;
}  // namespace Halvex::Data::Remote::Config::Model

// Owns one sequence and decides when it runs. It goes once its tutorial is finished.
class TutorialTrigger : public Component {
 public:
  explicit TutorialTrigger(TutorialSequence& sequence) : _tutorialSequence(sequence) {}

  void OnStarted() override;
  void OnDestroyed() override;

 protected:
  virtual void Dispose();
  virtual void SyncState();
  virtual void ActivateSequence(std::function<void()> onFinish);
  virtual void OnTutorialFinished();
  void OnTutorialCanceled();
  void FinishTutorial();
  void DestroyTrigger();

  TutorialSequence& _tutorialSequence;  // A shared asset, which outlives the scene.
  Ref<TutorialSystem> _tutorialSystem;
  bool _isTutorialCompleted = false;

 private:
  std::optional<SubscriptionGroup> _sequenceDisposable;
  Subscription _waitServiceLocatorDisposable;
  Subscription _waitTurnDisposable;
};

// The very first tutorial, on the first level.
class FirstFlowTrigger : public TutorialTrigger {
 public:
  using TutorialTrigger::TutorialTrigger;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void OnServicesReady();
  Subscription _serviceLocatorDisposable;
};

// A tutorial for each configured entry, started when a level goes from its pre-level boosters to play.
class GameplayTutorialTrigger : public TutorialTrigger {
 public:
  using TutorialTrigger::TutorialTrigger;
  void OnDestroyed() override;

 protected:
  using Entries = std::vector<const Halvex::Data::Remote::Config::Model::RCM_BoostersTutorials*>;

  void SyncState() override;
  void OnTutorialFinished() override { Dispose(); }
  virtual const Entries& ConfiguredEntries() const = 0;
  virtual void CheckTutorialActivation() = 0;
  void DestroyIfAllCompleted();
  static std::string TutorialIdOf(const std::string& name) { return "Tutorial_" + name; }

  const Halvex::Data::Remote::Config::Model::RCM_GameplayTutorials* _gameplayTutorials = nullptr;

 private:
  Subscription _stateChangeDisposable;
};

// The in-level boosters: seeds the booster and points at a piece of its unlock level.
class BoostersTutorialTrigger : public GameplayTutorialTrigger {
 public:
  BoostersTutorialTrigger(TutorialSequence& sequence, std::vector<TutorialBoosterActionDefinition*> actions)
      : GameplayTutorialTrigger(sequence), _boosterTutorialsActions(std::move(actions)) {}

 protected:
  const Entries& ConfiguredEntries() const override;
  void CheckTutorialActivation() override;

 private:
  std::vector<TutorialBoosterActionDefinition*> _boosterTutorialsActions;  // Of the shared sequence.
};

// The power-ups, blockers and board objects: shows the popup of each kind that first appears in this level,
// one after the other.
class PowerupsTutorialTrigger : public GameplayTutorialTrigger {
 public:
  struct PowerupsTemplates {
    std::string type;  // A piece layer type's name, or a board object's, as its entry names it.
    std::string templateKey;
  };

  PowerupsTutorialTrigger(TutorialSequence& sequence, TutorialActionDefinition& showPopupAction,
                          std::vector<PowerupsTemplates> templates)
      : GameplayTutorialTrigger(sequence),
        _showPopupAction(showPopupAction),
        _powerupsPopupTemplates(std::move(templates)) {}

 protected:
  const Entries& ConfiguredEntries() const override;
  void CheckTutorialActivation() override;
  void OnTutorialFinished() override;
  void OnDestroyed() override;

 private:
  TutorialActionDefinition& _showPopupAction;
  std::vector<PowerupsTemplates> _powerupsPopupTemplates;
  Subscription _nextPopupDisposable;
};

// The orb, at its unlock level, once the HUD is up; a lost level cancels it.
class OrbTutorialTrigger : public TutorialTrigger {
 public:
  using TutorialTrigger::TutorialTrigger;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 protected:
  void SyncState() override;
  void ActivateSequence(std::function<void()> onFinish) override;

 private:
  bool _checkStartSequence = false;
  std::optional<SubscriptionGroup> _disposable;
};
