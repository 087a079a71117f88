#pragma once

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Image;
class UiRect;

// The small motions of the kit's widgets. They run on real time, so they go on while the game is paused.
namespace look {

// Beside a PushButton: squashes while it is held, and springs back. It also plays the click, unless somebody
// observes the button's pointer clicks and so decides which of them count.
class ButtonFeel : public Component {
 public:
  void OnActivated() override;
  void OnDeactivated() override;

  Ref<Node> face;  // What is scaled; the node itself by default.

 private:
  void OnPressedChanged(bool pressed);
  Task<> Squash(bool pressed);

  Vec3 _restScale{1};
  bool _displaced = false;
};

// Springs its node from small to full size each time it comes to be seen. Disable it to animate by other
// means.
class SpringIn : public Component {
 public:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  Task<> Play();
};

// Turns its node steadily.
class Spin : public Component {
 public:
  void OnFrame() override;

  float degreesPerSecond = -18;
};

// Beside a PushButton: a switch that each click flips.
class ToggleSwitch : public Component {
 public:
  bool IsOn() const { return _on; }
  // Jumps there, and fires no event.
  void SetOn(bool on);

  void OnActivated() override;

  Ref<Image> track;
  Ref<UiRect> knob;
  // By the player.
  Event<bool> Changed;

 private:
  void Flip();
  Task<> Slide();
  void Show(float position);

  bool _on = false;
  float _position = 0;
};

}  // namespace look
