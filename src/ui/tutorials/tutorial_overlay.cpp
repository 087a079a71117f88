/*
 * Puts a tutorial step on the screen and takes it off again. The overlay instantiates the step's
 * templates and keeps them by action ID; when the step finishes it asks each to hide, and the
 * callback at the end of hiding destroys the node. A template hides through its animator, its
 * tween or at once, but reports the end the same way, so its owners needn't know which. Widgets
 * already on the screen are raised by a canvas with its own sorting, and panels keep one template
 * for each step index.
 */
#include "ui/tutorials/tutorial_overlay.h"

#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_panel.h"
#include "ui/tutorials/tutorial_sequence.h"
#include "ui/tutorials/tutorial_system.h"
#include "ui/tweens/mb_tween_animation.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

// HideTemplate waits for the animator to enter a state of exactly this name. A template that uses
// an animator needs one, or its hiding never ends.
constexpr char kHiddenState[] = "Hidden";

void ReleaseWhenHidden(const Ref<Node>& instance) {
  const Ref<TutorialTemplate> shown = instance ? instance->Get<TutorialTemplate>() : nullptr;
  if (!shown) return;
  // The callback carries its own reference, because the caller has already emptied the slot or
  // list that held the instance.
  shown->HideTemplate([instance] {
    if (instance) instance->Destroy();
  });
}

}  // namespace

// Overlay

void TutorialOverlay::OnCreated() {
  _tutorialSystem = ServiceLocator::GetService<TutorialSystem>();
  _tutorialSystem->RegisterOverlay(*this);
}

void TutorialOverlay::OnDestroyed() {
  if (_tutorialSystem) _tutorialSystem->UnregisterOverlay(*this);
}

void TutorialOverlay::SetupTutorialAction(const TutorialActionDefinition& actionDefinition) {
  CheckCommonActionTypes(actionDefinition);
  // Creates the entry on first use. Both calls below append to it, so one finish releases the
  // interface templates and the gameplay templates together.
  std::vector<Ref<Node>>& handles = activeTemplates[actionDefinition.actionID];
  ShowTemplates(handles, actionDefinition.uiTemplates, UiSystem::Instance()->TutorialUIRoot());
  // These get no parent, so they do not hang below the tutorial's interface root.
  ShowTemplates(handles, actionDefinition.gameplayTemplates, nullptr);
}

void TutorialOverlay::ShowTemplates(std::vector<Ref<Node>>& handles, const std::vector<std::string>& keys,
                                    Ref<Node> parent) {
  for (const std::string& key : keys) {
    const Ref<Node> instance = Instantiate(key, parent);
    if (!instance) {
      logging::Error("There is no tutorial template {}", key);
      continue;
    }
    handles.push_back(instance);
    instance->Get<TutorialTemplate>()->ShowTemplate();
  }
}

void TutorialOverlay::TutorialActionFinished(const TutorialActionDefinition& actionDefinition, bool forced) {
  const auto found = activeTemplates.find(actionDefinition.actionID);
  if (found == activeTemplates.end()) return;
  // The entry stays but is left empty, so finishing the same action again finds nothing to
  // release. Forced, the nodes go at once without a hide animation. The fade and the touches stay
  // as the action set them.
  for (const Ref<Node>& instance : std::exchange(found->second, {})) {
    if (!forced) {
      ReleaseWhenHidden(instance);
    } else if (instance) {
      instance->Destroy();
    }
  }
}

void TutorialOverlay::CheckCommonActionTypes(const TutorialActionDefinition& actionDefinition) {
  if (const auto* fade = dynamic_cast<const TutorialActionFade*>(&actionDefinition))
    SetFadeVisibility(fade->FadeVisible);
  if (const auto* touches = dynamic_cast<const TutorialActionTouchesBlock*>(&actionDefinition))
    SetTouchesAvailability(touches->isTouchesAvailable);
}

void TutorialOverlay::SetFadeVisibility(bool visible) {
  UiSystem::Instance()->SetTutorialFadeVisibility(visible);
}

// The interface keeps its blocker up as well while a screen comes or goes.
void TutorialOverlay::SetTouchesAvailability(bool available) { UiSystem::SetTouchesAvailability(available); }

// Template

void TutorialTemplate::ShowTemplate() {
  // The animator takes precedence over the tween. With neither, the template is simply there from
  // the moment it is instantiated.
  if (useAnimator) {
    animator->SetBool(Visible, true);
  } else if (showAnimation) {
    showAnimation->SetEndState(0);
  }
  if (playSounds)
    Start(PlaySound(delayOpenSound, overrideOpenSound.empty() ? "window_open" : overrideOpenSound));
}

void TutorialTemplate::HideTemplate(Action onCompleted) {
  // Lasting, so that the close sound outlives a node that hides itself by switching off.
  if (playSounds)
    StartLasting(
        PlaySound(delayCloseSound, overrideCloseSound.empty() ? "window_close" : overrideCloseSound));
  if (useAnimator) {
    animator->SetBool(Visible, false);
    // The end of hiding is found by looking at the animator's state every frame. The callback
    // comes last, since owners destroy this very node in it.
    _hiding = timers::EveryFrame([this, onCompleted, done = false]() mutable {
      if (done || animator->CurrentState().name != kHiddenState) return;
      done = true;
      _hiding.Dispose();
      CallIfSet(onCompleted);
    });
  } else if (showAnimation) {
    // Subscribed before the animation is started, so that an end reported from within
    // SetBeginState is not missed.
    _hiding = showAnimation->OnBeginStateSet.Subscribe([this, onCompleted] {
      _hiding.Dispose();
      CallIfSet(onCompleted);
    });
    showAnimation->SetBeginState(0);
  } else {
    // Nothing to wait for: the callback runs before HideTemplate returns, and callers must be
    // ready to lose the node during the call.
    CallIfSet(onCompleted);
  }
}

// Takes the name by value, because the coroutine may still be waiting when the caller's string is
// gone.
Task<> TutorialTemplate::PlaySound(float delay, std::string sound) {
  if (delay > 0) co_await Seconds(delay);
  SoundsSystem::Play(sound);
}

// Element

void TutorialUIElement::OnActivated() {
  _tutorialSystem = ServiceLocator::GetService<TutorialSystem>();
  _tutorialSystem->RegisterElement(actionDefinitions, *this);
}

void TutorialUIElement::OnDeactivated() {
  if (_tutorialSystem) _tutorialSystem->UnregisterElement(actionDefinitions, *this);
  if (isActivated) {
    isActivated = false;
    // Gives the canvas up at once, without the frame of grace that DeactivateElement allows.
    DropCanvas();
  }
}

void TutorialUIElement::ActivateElement() {
  isActivated = true;
  _dropping.Dispose();
  // The original sorting is read only while no canvas is held. If an element of order 3 is
  // activated again before its drop, the canvas already has the highlight's order, and reading
  // that would lose the 3.
  if (!_overlayCanvas) {
    _overlayCanvas = GetNode().Get<Canvas>();
    _addedCanvas = !_overlayCanvas;
    if (_addedCanvas) _overlayCanvas = GetNode().Add<Canvas>();
    _hadOverride = _overlayCanvas->OverridesSorting();
    _previousOrder = _overlayCanvas->SortingOrder();
  }
  _overlayCanvas->SetOverrideSorting(true);
  _overlayCanvas->SetSortingOrder(UiPackage::SortingOrders::TutorialHighlight);
  _overlayCanvas->SetEnabled(true);
}

// A new activation within the frame keeps the canvas.
void TutorialUIElement::DeactivateElement() {
  isActivated = false;
  _dropping = timers::AfterFrames(1, [this] {
    if (!isActivated) DropCanvas();
  });
}

// A canvas that the object had of its own is given back its sorting.
void TutorialUIElement::DropCanvas() {
  // Also ends a drop that is still pending, so the canvas is released once.
  _dropping.Dispose();
  if (!_overlayCanvas) return;
  if (_addedCanvas) {
    _overlayCanvas->Destroy();
  } else {
    _overlayCanvas->SetOverrideSorting(_hadOverride);
    _overlayCanvas->SetSortingOrder(_previousOrder);
  }
  // Null marks the canvas as given up; the next activation then looks for one and reads its
  // sorting afresh.
  _overlayCanvas = nullptr;
}

// Pointing

void TutorialPointAt::OnLateFrame() {
  // The search by name is repeated only while the target is missing or switched off. With no
  // target found the pointer keeps its last place.
  if (!_found || !_found->IsActive()) _found = scenes::FindNode(_target);
  if (!_found) return;
  const Ref<UiRect> rect = _found->Get<UiRect>();
  // An interface rectangle is followed by its centre, which need not be where its node's position
  // lies.
  GetNode().SetPosition(rect ? rect->WorldPoint(anchor::Center) : _found->Position());
}

// Panel

void TutorialPanel::Show(int index) {
  // One slot per step, made on the first Show. The index must be valid in both _tutorialStep and
  // _parents.
  if (!_templateHandles) _templateHandles.emplace(_tutorialStep.size());
  const Ref<Node> instance = Instantiate(_tutorialStep.at(index), _parents.at(index));
  _templateHandles->at(index) = instance;
  instance->Get<TutorialTemplate>()->ShowTemplate();
}

void TutorialPanel::Hide(int index) {
  // The slot is emptied before the hiding ends, so Show can fill it again meanwhile and
  // ClearIfNeeded leaves the outgoing template alone.
  if (_templateHandles) ReleaseWhenHidden(std::exchange(_templateHandles->at(index), nullptr));
}

void TutorialPanel::ClearIfNeeded() {
  if (!_templateHandles) return;
  for (Ref<Node>& instance : *_templateHandles) {
    // Destroyed without a hide animation. The slots themselves remain, so Show works again
    // afterwards.
    if (instance) instance->Destroy();
    instance = nullptr;
  }
}
