#pragma once

#include <functional>
#include <memory>

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

class Image;
class Node;

// A handle on a running change of value; dropping the handle does not stop it. A tween ends, without
// completing, when its owner is destroyed, and runs on while the owner is merely inactive.
//   _bounce = tween::Scale(icon, 1.2f, 0.2f).Delay(0.1f).OnComplete([this] { ... });
//   co_await tween::Move(node, target, 0.5f, Ease::InQuad);  // Goes on when it ends, however it ends.
// Every call is harmless on an empty or ended handle.
class Tween {
 public:
  struct State;

  Tween() = default;
  explicit Tween(std::shared_ptr<State> state) : _state(std::move(state)) {}

  Tween Delay(float seconds) const;
  // In place of the ease.
  Tween Along(Curve curve) const;
  // Plays that many times, or for ever if negative; a yoyo plays every second time backwards.
  Tween Loops(int count, bool yoyo = false) const;
  Tween IgnoreTimeScale() const;
  Tween OnComplete(std::function<void()> callback) const;

  bool IsActive() const;
  // Stops where it is, without the completion callback.
  void Kill() const;
  // Jumps to the end and calls back.
  void Complete() const;

  Task<> Ended() const;
  Task<> operator co_await() const { return Ended(); }

 private:
  std::shared_ptr<State> _state;
};

// Each starts from the value the target has at the call. The node or component is the owner.
namespace tween {

// The general form: `apply` gets the eased fraction, 0 to 1, every frame.
Tween Run(Ref<Object> owner, float seconds, Ease ease, std::function<void(float fraction)> apply);

// A float, vector or colour: `tween::Value(this, 0.0f, 1.0f, 0.3f, [this](float v) { ... })`.
template <class T, class Setter>
Tween Value(Ref<Object> owner, T from, T to, float seconds, Setter set, Ease ease = Ease::OutQuad) {
  return Run(owner, seconds, ease, [=](float fraction) { set(math::LerpUnclamped(from, to, fraction)); });
}

Tween Move(Ref<Node> node, Vec3 worldPosition, float seconds, Ease ease = Ease::OutQuad);
Tween MoveLocal(Ref<Node> node, Vec3 localPosition, float seconds, Ease ease = Ease::OutQuad);
Tween MoveAnchored(Ref<Node> node, Vec2 anchoredPosition, float seconds, Ease ease = Ease::OutQuad);
// Along a cubic Bezier curve in the world.
Tween Path(Ref<Node> node, Vec3 control1, Vec3 control2, Vec3 end, float seconds, Ease ease = Ease::OutQuad);
Tween Scale(Ref<Node> node, Vec3 localScale, float seconds, Ease ease = Ease::OutQuad);
Tween Scale(Ref<Node> node, float localScale, float seconds, Ease ease = Ease::OutQuad);
Tween Rotate(Ref<Node> node, Quat localRotation, float seconds, Ease ease = Ease::OutQuad);
// Kicks the scale out by `punch` and lets it swing back to what it was, `vibrato` swings a second;
// `elasticity` is how far it swings the other way. A punch that is still running on the node ends first.
Tween PunchScale(Ref<Node> node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
// The opacity of an interface node, through its canvas group (added if need be).
Tween Fade(Ref<Node> node, float alpha, float seconds, Ease ease = Ease::OutQuad);
Tween Fill(Ref<Image> image, float amount, float seconds, Ease ease = Ease::OutQuad);

// Kills every tween of that owner.
void KillAll(Ref<Object> owner);

}  // namespace tween
