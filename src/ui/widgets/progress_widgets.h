#pragma once

#include <functional>

#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Image;
class Label;

namespace ZUVududo {
class MBTweenAnimation;
}

// A coin or a star that pops out, flies into a counter and then destroys itself.
class ResourceUi : public Component {
 public:
  static constexpr char kTemplate[] = "ResourceUi";

  void Build(Node& root);
  // Sets off from where it stands. `flyDelay` lengthens the flight.
  void SpawnResource(Sprite resourceSprite, Node& finish, float flyDelay, int resourcesToCarry,
                     float scaleMultiplier, Action onFinish,
                     std::function<void(ResourceUi&)> onFinishResource);
  int ResourceAmount() const { return _resourceAmount; }

 private:
  Task<> Fly(float scale, float flyDelay, Action onFinish, std::function<void(ResourceUi&)> onFinishResource);
  Task<> PopOut(float scale);

  Vec2 minMaxScale{0.85f, 1.1f};
  Vec2 minMaxInitialDistance{60, 180};
  float initialMovementTime = 0.3f;
  Curve initialMovementCurve = Ease::OutCubic;
  float flyTime = 0.55f;
  Curve movementCurve = Ease::InQuad;
  Curve sizeOverTime{{0, 1}, {1, 0.7f}};
  float maxOffsetDeviation = 220;
  Ref<Image> icon;
  int _resourceAmount = 0;
};

// A star that is empty or full, and fills with a pop.
class StarIcon : public Component {
 public:
  static StarIcon& AddTo(Node& parent, float size);

  void SetFull(bool full);

 private:
  Ref<ZUVududo::MBTweenAnimation> showStarAnimation;
  bool _isFull = false;
};

// Shows a level that has been reached. Its button works only after a moment.
class LevelUpUi : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int level);
  void OnContinueButton();

  Event<> OnContinueButtonEvent;

 private:
  Ref<Label> _levelLbl;
  float _waitTime = 1;
  bool _continueButtonEnable = false;
  Subscription _waiting;
};
