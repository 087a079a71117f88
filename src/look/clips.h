#pragma once

#include "engine/animation/clip.h"

class Animator;
class Node;

// The movements that the whole game shares. Each is relative to the pose the node has at the call.
namespace clips {

// From nothing to full size with a spring, and back.
Clip PopIn(Node& node, float seconds = 0.3f);
Clip PopOut(Node& node, float seconds = 0.2f);
// At size 0: the pose before a PopIn.
Clip Hidden(Node& node);
Clip FadeIn(Node& node, float seconds = 0.2f);
Clip FadeOut(Node& node, float seconds = 0.2f);
// From rest + `away` to rest, and back.
Clip SlideIn(Node& node, Vec3 away, float seconds = 0.35f);
Clip SlideOut(Node& node, Vec3 away, float seconds = 0.25f);

// Accents, which end at rest. Distances are in the parent's units: about 20 on a canvas, 0.1 on the board.
Clip Bump(Node& node, float amount = 0.25f, float seconds = 0.25f);
Clip Squash(Node& node, float amount = 0.2f, float seconds = 0.35f);
Clip Shake(Node& node, float distance = 20, float seconds = 0.35f);
Clip Wiggle(Node& node, float degrees = 10, float seconds = 0.45f);

// Loops, with the seconds of one round.
Clip Pulse(Node& node, float amount = 0.06f, float seconds = 1.2f);
Clip Bob(Node& node, float height = 14, float seconds = 1.6f);
Clip Sway(Node& node, float degrees = 5, float seconds = 2.4f);
Clip Spin(Node& node, float seconds = 6, Vec3 axis = axis::Back);

// Plays the clip whenever the node is active, on an animator of its own: `clips::Play(rays,
// clips::Spin(rays))`.
Animator& Play(Node& node, Clip clip);

}  // namespace clips
