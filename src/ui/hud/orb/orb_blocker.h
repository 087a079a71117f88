#pragma once

#include <optional>

#include "engine/scene/component.h"

class Animator;
class PushButton;
class TutorialActionDefinition;
class TutorialSequence;

// The lock over the orb until its level. Below it a tap shows the tip; at it the lock opens when the orb's
// tutorial reaches its activation step, and goes once that tutorial is over.
class OrbBlocker : public Component {
 public:
  static constexpr char Unlocked[] = "Unlocked";
  static constexpr char ShowMessage[] = "ShowMessage";

  OrbBlocker(Ref<PushButton> blockerButton, Ref<Animator> animator, TutorialSequence& sequence,
             const TutorialActionDefinition& activationAction)
      : _blockerButton(std::move(blockerButton)),
        _animator(std::move(animator)),
        _tutorialSequence(sequence),
        _activationAction(activationAction) {}

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void RegisterEvents(int unlockLevel);
  void Reset();
  void ClearTutorialObjects();
  bool IsIntroduced() const;

  Ref<PushButton> _blockerButton;
  Ref<Animator> _animator;
  TutorialSequence& _tutorialSequence;  // Shared assets, which outlive the scene.
  const TutorialActionDefinition& _activationAction;
  std::optional<SubscriptionGroup> _disposables;
};
