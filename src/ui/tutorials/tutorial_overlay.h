#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class Canvas;
class TutorialActionDefinition;
class TutorialSystem;

namespace ZUVududo {
class MBTweenAnimation;
}

// Shows each action's templates and applies its fade and touch settings. One is registered at a time.
class TutorialOverlay : public Component {
 public:
  void OnCreated() override;
  void OnDestroyed() override;

  void SetupTutorialAction(const TutorialActionDefinition& actionDefinition);
  // Forced: the templates go at once, without their hide animation.
  void TutorialActionFinished(const TutorialActionDefinition& actionDefinition, bool forced);
  void CheckCommonActionTypes(const TutorialActionDefinition& actionDefinition);
  void SetFadeVisibility(bool visible);
  void SetTouchesAvailability(bool available);

 private:
  void ShowTemplates(std::vector<Ref<Node>>& handles, const std::vector<std::string>& keys, Ref<Node> parent);

  Ref<TutorialSystem> _tutorialSystem;
  std::map<std::string, std::vector<Ref<Node>>> activeTemplates;
};

// On the root of every tutorial template: shows and hides it by its animator or its tween, with sounds.
// The animator has a bool "Visible" and a state "Hidden" that it reaches once hidden.
class TutorialTemplate : public Component {
 public:
  static constexpr char Visible[] = "Visible";

  void ShowTemplate();
  void HideTemplate(Action onCompleted);
  Task<> PlaySound(float delay, std::string sound);

  bool useAnimator = false;
  Ref<ZUVududo::MBTweenAnimation> showAnimation;
  Ref<Animator> animator;
  bool playSounds = true;
  std::string overrideOpenSound;
  float delayOpenSound = 0;
  std::string overrideCloseSound;
  float delayCloseSound = 0;

 private:
  Subscription _hiding;
};

// Lifts an interface object above the fade and the touch blocker while one of its actions is active, so
// that it is seen and can be pressed while all else is dimmed or blocked.
class TutorialUIElement : public Component {
 public:
  explicit TutorialUIElement(std::vector<const TutorialActionDefinition*> actions)
      : actionDefinitions(std::move(actions)) {}

  void OnActivated() override;
  void OnDeactivated() override;

  void ActivateElement();
  void DeactivateElement();
  bool IsActivated() const { return isActivated; }

  std::vector<const TutorialActionDefinition*> actionDefinitions;

 private:
  void DropCanvas();

  Ref<TutorialSystem> _tutorialSystem;
  Ref<Canvas> _overlayCanvas;
  bool _addedCanvas = false;
  bool _hadOverride = false;
  int _previousOrder = 0;
  bool isActivated = false;
  Subscription _dropping;
};

// Puts a template's content over a named interface object, following it as it moves.
class TutorialPointAt : public Component {
 public:
  explicit TutorialPointAt(std::string target) : _target(std::move(target)) {}
  void OnLateFrame() override;

 private:
  std::string _target;
  Ref<Node> _found;
};
