#pragma once

#include <functional>

#include "economy/boosters/pre_level_booster_def.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Image;
class PushButton;
class Shooter;

namespace ZUVududo {
class MBTweenAnimation;
}

namespace UiPackage {
class RvButton;
}

// The HUD's offers for a rewarded video. Each is built on a node that the HUD has placed.

// An offer that the level shows at a set moment and that can be taken once. Play is blocked from the video's
// end until the grant; after a failed video the offer stays.
class OneShotRvOffer : public Component {
 public:
  void UpdateShowHand(bool showHand) { _showHand = showHand; }
  void Show(bool active);
  virtual void Hide();
  // The video was watched, or it failed.
  void OnRVShooterUi();
  void OnCancelShooterUi();
  void Deinit();

 protected:
  // Where the hand's fingertip touches the bubble, from its middle, and how far the hand leans left.
  struct HandPointing {
    Vec2 fingertip;
    float tilt = 0;
  };
  void BuildOffer(Node& bubble, UiPackage::RvButton& button, HandPointing pointing);
  void InitOffer(bool showHand, std::function<void(bool)> onRVStarted);
  void HideBubble();
  // Ends in the grant.
  virtual Task<> Deliver() = 0;
  virtual void OnShown() {}

  Ref<Node> _bubbleObj;
  Ref<Node> _handObj;
  Ref<Animator> _handAnimator;

 private:
  Task<> DeliverAndHide();

  Ref<UiPackage::RvButton> _rvButton;
  std::function<void(bool)> _onRVStarted;
  TaskHandle _delivery;
  bool _showHand = false;
  bool _alreadyClicked = false;
};

// A power-up for the next shot.
class RvShooterUi : public OneShotRvOffer {
 public:
  using BoosterType = PreLevelBoosterDef::PreLevelBoosterType;

  void Build(Node& root);
  void Init(Sprite powerupSprite, BoosterType boosterType, bool showHand,
            std::function<void(BoosterType)> onRVShooterUi, std::function<void(bool)> onRVStarted);

 private:
  Task<> Deliver() override;
  // Shows what was won in its slot, then flies it into the launcher.
  Task<> ActiveBooster();

  Ref<Image> _powerupIcon;
  Ref<Image> _boosterSlot;
  Ref<Animator> _slotAnimator;
  BoosterType _boosterType = BoosterType::None;
  std::function<void(BoosterType)> _onRVShooterUi;
};

// A full orb.
class RvOrbUi : public OneShotRvOffer {
 public:
  void Build(Node& root);
  void Init(bool showHand, Action onRVOrbUi, std::function<void(bool)> onRVStarted);
  void Hide() override;

 private:
  Task<> Deliver() override;
  void OnShown() override;

  Ref<ZUVududo::MBTweenAnimation> _backgroundAnimation;
  Action _onRVOrbUi;
};

// Another ball in the launcher, as often as the cooldown allows.
class SwapBallRVUI : public Component {
 public:
  void Build(Node& root);
  void Init(Ref<Shooter> shooter);
  void SetInteractable(bool interactable);
  void OnActivated() override { ShowUI(); }
  void ShowUI();
  void HideUI();

 private:
  void ResetTriggers();
  void OnRvShown();
  Task<> SwapBallsRoutine();

  Ref<PushButton> _swapButton;
  Ref<Animator> _buttonAnimator;
  Ref<Shooter> _shooter;
};

// Asks before the swap's video.
class SwapBallRVPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action onCompleted);

 private:
  Ref<UiPackage::RvButton> _okButton;
};
