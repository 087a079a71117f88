/*
 * Builds the shared movements as clips of key frames, each a time with a value and, for many, an
 * ease. Amounts are changes from the node's resting pose, and the looping clips end as they began
 * so that the repeat has no jump. A clip has to be given to an animator to run, which `Play` does.
 */
#include "look/clips.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"

namespace clips {
namespace {

// Swings either side of zero, less each time.
template <class T>
Keys<T> Dying(T amplitude, float seconds) {
  constexpr int kSwings = 5;
  Keys<T> keys{{0, T(0)}};
  for (int swing = 0; swing < kSwings; ++swing) {
    // Five swings of 10 degrees reach 10, -8, 6, -4 and 2. The sign is a float, so the division is
    // not a whole-number one.
    const float strength = (swing % 2 == 0 ? 1.0f : -1.0f) * (kSwings - swing) / kSwings;
    // The peaks sit mid-swing: at 0.1, 0.3, 0.5, 0.7 and 0.9 of the time.
    keys.push_back({seconds * (swing + 0.5f) / kSwings, amplitude * strength});
  }
  keys.push_back({seconds, T(0)});
  return keys;
}

// One period of a sine.
template <class T>
Keys<T> Wave(T amplitude, float seconds) {
  // Slow at the peaks and quick through zero, so that speed as well as place match when it loops.
  return {{0, T(0)},
          {seconds * 0.25f, amplitude, Ease::OutSine},
          {seconds * 0.75f, -amplitude},
          {seconds, T(0), Ease::InSine}};
}

}  // namespace

Clip PopIn(Node& node, float seconds) { return Clip().Scale(node, {{0, 0}, {seconds, 1, Ease::OutBack}}); }

Clip PopOut(Node& node, float seconds) { return Clip().Scale(node, {{0, 1}, {seconds, 0, Ease::InBack}}); }

Clip Hidden(Node& node) { return Clip().Scale(node, {{0, 0}}); }

Clip FadeIn(Node& node, float seconds) { return Clip().Alpha(node, {{0, 0}, {seconds, 1, Ease::OutQuad}}); }

Clip FadeOut(Node& node, float seconds) { return Clip().Alpha(node, {{0, 1}, {seconds, 0, Ease::InQuad}}); }

Clip SlideIn(Node& node, Vec3 away, float seconds) {
  return Clip().Offset(node, {{0, away}, {seconds, Vec3(0), Ease::OutBack}});
}

Clip SlideOut(Node& node, Vec3 away, float seconds) {
  return Clip().Offset(node, {{0, Vec3(0)}, {seconds, away, Ease::InCubic}});
}

Clip Bump(Node& node, float amount, float seconds) {
  return Clip().Scale(node,
                      {{0, 1}, {seconds * 0.3f, 1 + amount, Ease::OutQuad}, {seconds, 1, Ease::OutBack}});
}

Clip Squash(Node& node, float amount, float seconds) {
  // With 0.2 the node goes to (1.2, 0.8, 1.2), then swings past rest to (0.9, 1.1, 0.9) before it
  // settles.
  const Vec3 flattened(amount, -amount, amount);
  return Clip().Stretch(node, {{0, Vec3(1)},
                               {seconds * 0.2f, Vec3(1) + flattened, Ease::OutQuad},
                               {seconds * 0.55f, Vec3(1) - flattened * 0.5f},
                               {seconds, Vec3(1)}});
}

Clip Shake(Node& node, float distance, float seconds) {
  return Clip().Offset(node, Dying(axis::Right * distance, seconds));
}

Clip Wiggle(Node& node, float degrees, float seconds) { return Clip().Roll(node, Dying(degrees, seconds)); }

Clip Pulse(Node& node, float amount, float seconds) {
  return Clip().Scale(node, {{0, 1}, {seconds / 2, 1 + amount}, {seconds, 1}}).Loop();
}

Clip Bob(Node& node, float height, float seconds) {
  return Clip().Offset(node, Wave(axis::Up * height, seconds)).Loop();
}

Clip Sway(Node& node, float degrees, float seconds) {
  return Clip().Roll(node, Wave(degrees, seconds)).Loop();
}

Clip Spin(Node& node, float seconds, Vec3 axis) {
  // Linear, as any other ease would make the speed change within a turn.
  return Clip().Rotation(node, {{0, Vec3(0)}, {seconds, axis * 360.0f, Ease::Linear}}).Loop();
}

Animator& Play(Node& node, Clip clip) {
  // A new animator for each call, so a clip played earlier on the node keeps its own.
  auto& animator = node.Add<Animator>();
  animator.State("Play", std::move(clip));
  return animator;
}

}  // namespace clips
