/*
 * Assembles the visual parts of a piece in code: trail, debug text, rotation helper, and an
 * animator with its states and triggers. `Build` must run before the other methods of
 * `PieceRenderer`, because it fills the pointers they use unchecked. The state names and triggers
 * registered here are the ones the renderer and its animation handler ask for, so both sides must
 * change together.
 */
#include "core/components/rotation_helper.h"
#include "engine/render/line_renderer.h"
#include "look/clips.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/colored_text.h"
#include "pieces/rendering/piece_animation_effects.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr char kIdle[] = "Idle";
constexpr char kDeathHint[] = "DeathHint";

// The trail hangs on the piece's node and not on the look, so the clips that scale the look leave
// its width alone.
TrailRenderer& AddTrail(Node& piece) {
  auto& trail = piece.AddChild("Trail").Add<TrailRenderer>();
  trail.gradient = Gradient::Between(Color::White().WithAlpha(0.55f), Color::White().WithAlpha(0));
  trail.startWidth = 0.85f;
  trail.endWidth = 0.25f;
  trail.lifetime = 0.16f;
  trail.SetSortingOrder(-1);
  // Starts without emitting. `Init` only enables the component, so emission has to be switched on
  // separately.
  trail.SetEmitting(false);
  return trail;
}

ColoredText& AddDebugText(Node& look) {
  Node& node = look.AddChild("DebugText");
  auto& label = node.Add<ColoredText>();
  label.Build(node);
  label.SetOutlineColor(Color::Black());
  label.Init();
  return label;
}

// The new ball swells past its size and wobbles back, while it turns once about the axis of the merge.
Clip AfterMergeClip(Node& look, RotationHelper& rotation, AnimatorWrapper& wrapper) {
  // Along x the ball reaches 1.42 at 0.09 s, dips to 0.95 at 0.22 s, rises to 1.04 at 0.31 s and
  // rests at 1 at 0.4 s. The last key must be 1 and the turn a full 360, or the ball would end up
  // resized or askew. The finish event at 0.36 s comes after the turn ends at 0.33 s, so keep that
  // order when retiming.
  return Clip()
      .Stretch(look, {{0, Vec3(1)},
                      {0.09f, {1.42f, 1.34f, 1.38f}, Ease::OutQuad},
                      {0.22f, {0.95f, 1.03f, 1}},
                      {0.31f, {1.04f, 0.98f, 1}},
                      {0.4f, Vec3(1)}})
      .Track(rotation, &RotationHelper::SetRotationAngle, {{0, 0}, {0.33f, 360, Ease::OutQuad}})
      .Event(0.02f, wrapper.Relay(AfterMergeAnimationHandler::EventLaunchExplosion))
      .Event(0.36f, wrapper.Relay(AfterMergeAnimationHandler::EventRotationFinish));
}

}  // namespace

void PieceRenderer::Build(Node& node, Piece& piece) {
  _trail = &AddTrail(piece.GetNode());
  _aimingLineGradientColor =
      Gradient::Between(Color::White().WithAlpha(0.75f), Color::White().WithAlpha(0.4f));
  _debugText = &AddDebugText(node);
  // `BuildAnimator` reads the rotation helper and creates the wrapper that the handler's
  // constructor takes, so these three steps cannot change places.
  _rotationHelper = &node.Add<RotationHelper>();
  BuildAnimator(node);
  _animationHandler = &node.Add<PieceRenderAnimatorHandler>(piece, *_animatorWrapper);
}

void PieceRenderer::BuildAnimator(Node& node) {
  using Handler = PieceRenderAnimatorHandler;
  auto& animator = node.Add<Animator>();
  _animatorWrapper = &node.Add<AnimatorWrapper>();

  // The single key puts the scale back to 1, which clears whatever size a pulse had reached when
  // it was interrupted.
  animator.State(kIdle, Clip().Scale(node, {{0, 1}})).OnTrigger(ANIM_EVENT_IDLE).From({kIdle, kDeathHint});
  animator.State(Handler::AnimationSpawn, clips::PopIn(node, 0.25f)).OnTrigger(ANIM_EVENT_SPAWN).Then(kIdle);
  // There is no `Then` here: a piece that has popped out must not swell back to its idle size.
  animator.State(Handler::AnimationDisappear, clips::PopOut(node)).OnTrigger(ANIM_EVENT_DISAPPEAR);
  // Neither of these may cut a merge short, so their triggers wait for it.
  animator.State(kDeathHint, clips::Pulse(node, 0.08f, 0.35f)).OnTrigger(ANIM_EVENT_DEATH_HINT).From({kIdle});
  animator.State("Sticked", clips::Squash(node, 0.16f))
      .OnTrigger(ANIM_EVENT_STICKED)
      .From({kIdle})
      .Then(kIdle);

  // No trigger leads into the two merge states; both fall back to idle by themselves when their
  // clip ends.
  animator.State(MoveAndRotateEffect::AnimationMergeBefore, clips::Bump(node, 0.1f, 0.16f)).Then(kIdle);
  animator
      .State(AfterMergeAnimationHandler::AnimationMergeAfter,
             AfterMergeClip(node, *_rotationHelper, *_animatorWrapper))
      .Behaviour<AnimatorWrapperStateMachineBehavior>()
      .Then(kIdle);
}
