#pragma once

#include "ui/tweens/interface_tweens.h"
#include "ui/tweens/mb_tween_animation.h"
#include "ui/tweens/render_tweens.h"
#include "ui/tweens/transform_tweens.h"

// For templates: each adds a tween to the node, from its begin to its end state. Nothing changes until it
// is played, by itself or in a sequence. The shape may be an Ease or any Curve.
namespace ui_tween {

ZUVududo::ZUVududOcale& Scale(Node& node, float from, float to, float seconds, Curve shape = Ease::OutBack);
// Local positions, or anchored ones for an interface node.
ZUVududo::MBTweenPosition& Move(Node& node, Vec3 from, Vec3 to, float seconds, Curve shape = Ease::OutCubic);
// From that far off to where the interface node stands now.
ZUVududo::MBTweenPosition& SlideIn(Node& node, Vec2 away, float seconds, Curve shape = Ease::OutCubic);
// Degrees about z.
ZUVududo::MBTweenRotationEulers& Roll(Node& node, float from, float to, float seconds,
                                      Curve shape = Ease::Linear);
// Through the node's canvas group, added if need be.
ZUVududo::MBTweenCanvasGroup& Fade(Node& node, float from, float to, float seconds,
                                   Curve shape = Ease::OutQuad);
ZUVududo::MBTweenColor& Tint(Node& node, Color from, Color to, float seconds, Curve shape = Ease::OutQuad);
ZUVududo::MBTweenRectTransformSize& Size(Node& node, Vec2 from, Vec2 to, float seconds,
                                         Curve shape = Ease::OutCubic);
// Swells to `peak` times its size and back, for an arrival.
ZUVududo::ZUVududOcale& Bump(Node& node, float peak = 1.25f, float seconds = 0.25f);

// A sequence of one tween, on the tween's node; `.Add` more.
ZUVududo::MBTweenAnimation& Sequence(ZUVududo::MBTweenBase& first);

}  // namespace ui_tween
