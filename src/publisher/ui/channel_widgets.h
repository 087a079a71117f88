#pragma once

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

// Small components that some distribution channels require on a screen.

namespace AH {

// Beside a PushButton: opens the more-games page. It destroys its node on channels that have none.
class BtnMoreGame : public Component {
 public:
  void OnCreated() override;
};

}  // namespace AH

// Beside a PushButton: opens the children's-privacy page, or hides itself if there is none.
class BtnChildrenUrl : public Component {
 public:
  void OnStarted() override;
};

// Beside a Label: shows the channel's contact line.
class LXFS : public Component {
 public:
  void OnStarted() override;
};

// A hidden button: ten quick taps open the SDK's marketing-package debug dialog.
class yingxiaobao : public UiElement, public PointerHandler {
 public:
  static constexpr int RequiredTapCount = 10;
  static constexpr double ResetTime = 1;

  bool TakesPointer() const override { return true; }
  void OnActivated() override { _tapCount = 0; }
  void OnPointerClick(const PointerEvent& event) override;

  Event<> Clicked;  // On the tenth tap only.

 private:
  int _tapCount = 0;
  double _lastTap = 0;
};

// Turns its node about one axis.
class RotateAni : public Component {
 public:
  enum class RotateDir { X = 0, Y = 1, Z = 2 };

  void OnStarted() override;
  void OnFrame() override;

  RotateDir _RotateDir = RotateDir::X;
  // Turns a second; with `isDeadLock`, degrees a frame, set as Euler angles.
  float Speed = 1;
  bool isDeadLock = false;

 private:
  Vec3 _angles{0};
  Vec3 rotValues{0};
};
