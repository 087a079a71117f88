/*
 * Changes values over time. A global list steps the shared state of each tween once a frame:
 * elapsed time becomes a round and a progress, the curve turns that into an amount, and `apply`
 * receives it. Handles point to the same state, so what they set after the start counts from the
 * next step. Ending only marks a state inactive, and the list drops it after its pass. The
 * functions in `tween` mainly supply the setter, the start value and the curve.
 */
#include "engine/animation/tween.h"

#include "engine/async/event.h"
#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

struct Tween::State {
  Ref<Object> owner;
  float seconds = 0;
  Curve curve;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  std::optional<Completion<>> ended;  // Made for the first waiter.
  double time = 0;                    // Negative during the delay.
  int loops = 1;
  bool yoyo = false;
  bool ignoresTimeScale = false;
  bool isPunch = false;
  bool active = true;

  void Show(int round, float progress) const {
    apply(curve.Evaluate(yoyo && round % 2 == 1 ? 1 - progress : progress));
  }

  // The exchange lets a tween end only once, even if `apply` or the completion callback kills or
  // completes it again. Waiters are told in either case, after the callback.
  void End(bool completed) {
    if (!std::exchange(active, false)) return;
    if (completed && owner) {
      // The last round decides where it stops: a yoyo of 2 loops ends on round 1 at 1 - 1 = 0,
      // back at the start. An endless tween that is completed by hand counts as being in round 0.
      Guarded([&] { Show(std::max(loops, 1) - 1, 1); });
      Guarded([&] { CallIfSet(onComplete); });
    }
    if (ended) ended->Complete();
  }

  void Step() {
    if (!owner) return End(false);
    time += ignoresTimeScale ? frame::RealDelta() : frame::Delta();
    if (time < 0) return;
    // Testing the seconds first also keeps zero out of the division below. A tween without length
    // therefore completes at its first step after the delay, even if it should loop for ever.
    if (seconds <= 0 || (loops >= 0 && time >= seconds * loops)) return End(true);
    // With 0.5 seconds a round, time 1.2 gives round 2 and progress 0.4.
    const int round = static_cast<int>(time / seconds);
    try {
      Show(round, static_cast<float>(time / seconds - round));
    } catch (...) {
      logging::Fault(std::current_exception());
      // Ended, so that a failing setter is reported once and not every frame.
      End(false);
    }
  }
};

namespace {

using SharedState = std::shared_ptr<Tween::State>;

// Every running tween, oldest first, so that the newest has the last word on a value.
class RunningTweens {
 public:
  SharedState Add(Ref<Object> owner, float seconds, Curve curve, std::function<void(float)> apply) {
    return _tweens.emplace_back(new Tween::State{owner, seconds, std::move(curve), std::move(apply)});
  }

  // A copy, as ending a tween runs callbacks.
  std::vector<SharedState> Of(Ref<Object> owner) const {
    std::vector<SharedState> found;
    std::ranges::copy_if(_tweens, std::back_inserter(found),
                         [&](const auto& tween) { return tween->owner == owner; });
    return found;
  }

 private:
  void Step() {
    // Those that callbacks start now wait for the next frame.
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
      // Looked up by index each time, because a callback that starts a tween can make the vector
      // move its elements. Nothing is erased during the loop, so the first `count` places keep
      // their tweens.
      if (!_tweens[i]->active) continue;
      _tweens[i]->Step();
      // One that plays for ever is a slow motion of the scenery; one that ends is something on its way.
      if (_tweens[i]->loops >= 0 && _tweens[i]->time >= 0) frame::MarkLively();
    }
    std::erase_if(_tweens, [](const SharedState& tween) { return !tween->active; });
  }

  std::vector<SharedState> _tweens;
  // Declared after the list, so it is destroyed before the list that its callback walks.
  Subscription _everyFrame = frame::On(Phase::Animation, [this] { Step(); });
};

// Out to 1 at once, then swings that die away.
Curve PunchCurve(float seconds, int vibrato, float elasticity) {
  const int swings = std::max(2, static_cast<int>(vibrato * seconds));
  const float totalWeight = swings * (swings + 1) / 2.0f;
  Keys<float> keys{{0, 0}};
  for (int swing = 0; swing < swings - 1; ++swing) {
    const float strength = 1 - static_cast<float>(swing) / swings;
    const float side = swing % 2 == 0 ? 1 : -elasticity;
    keys.push_back({keys.back().time + (swing + 1) / totalWeight, strength * side, Ease::OutQuad});
  }
  keys.push_back({1, 0, Ease::OutQuad});
  return Curve(std::move(keys));
}

}  // namespace

Tween Tween::Delay(float seconds) const {
  // The delay is elapsed time below zero, so it comes once, before the first round, and does not
  // shorten the play. On a tween that already runs, this starts it over.
  if (_state) _state->time = -seconds;
  return *this;
}

Tween Tween::Along(Curve curve) const {
  // The curve is read from 0 to 1, as a fraction of one round and not in seconds, so keys later
  // than 1 are not reached.
  if (_state) _state->curve = std::move(curve);
  return *this;
}

Tween Tween::Loops(int count, bool yoyo) const {
  if (_state) {
    _state->loops = count;
    _state->yoyo = yoyo;
  }
  return *this;
}

Tween Tween::IgnoreTimeScale() const {
  if (_state) _state->ignoresTimeScale = true;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (_state) _state->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return _state && _state->active && _state->owner; }

void Tween::Kill() const {
  // The local copy keeps the state alive if something that runs on ending replaces or drops this
  // handle.
  if (const SharedState state = _state) state->End(false);
}

void Tween::Complete() const {
  if (const SharedState state = _state) state->End(true);
}

Task<> Tween::Ended() const {
  // End passes only once, so a completion made after it would never be completed.
  if (!IsActive()) return {};
  if (!_state->ended) _state->ended.emplace();
  return *_state->ended;
}

namespace tween {

Tween Run(Ref<Object> owner, float seconds, Ease ease, std::function<void(float)> apply) {
  return Tween(Global<RunningTweens>().Add(owner, seconds, ease, std::move(apply)));
}

// The start is read now and not after a delay, so a node that moves during the delay jumps back to
// it.
Tween Move(Ref<Node> node, Vec3 worldPosition, float seconds, Ease ease) {
  return Value(
      node, node->Position(), worldPosition, seconds, [node](Vec3 now) { node->SetPosition(now); }, ease);
}

Tween MoveLocal(Ref<Node> node, Vec3 localPosition, float seconds, Ease ease) {
  const auto set = [node](Vec3 now) { node->SetLocalPosition(now); };
  return Value(node, node->LocalPosition(), localPosition, seconds, set, ease);
}

Tween MoveAnchored(Ref<Node> node, Vec2 anchoredPosition, float seconds, Ease ease) {
  // The node must already have a UiRect, as its position is read at once.
  const Ref<UiRect> rect = node->Get<UiRect>();
  const auto set = [rect](Vec2 now) { rect->SetAnchoredPosition(now); };
  return Value(node, rect->AnchoredPosition(), anchoredPosition, seconds, set, ease);
}

Tween Path(Ref<Node> node, Vec3 control1, Vec3 control2, Vec3 end, float seconds, Ease ease) {
  // Captures by value, since the function outlives this call. Halfway, the four points weigh 1/8,
  // 3/8, 3/8 and 1/8.
  return Run(node, seconds, ease, [=, start = node->Position()](float t) {
    const float u = 1 - t;
    node->SetPosition(u * u * u * start + 3 * u * u * t * control1 + 3 * u * t * t * control2 +
                      t * t * t * end);
  });
}

Tween Scale(Ref<Node> node, Vec3 localScale, float seconds, Ease ease) {
  return Value(
      node, node->LocalScale(), localScale, seconds, [node](Vec3 now) { node->SetLocalScale(now); }, ease);
}

Tween Scale(Ref<Node> node, float localScale, float seconds, Ease ease) {
  return Scale(node, Vec3(localScale), seconds, ease);
}

Tween Rotate(Ref<Node> node, Quat localRotation, float seconds, Ease ease) {
  const auto set = [node](Quat now) { node->SetLocalRotation(now); };
  return Value(node, node->LocalRotation(), localRotation, seconds, set, ease);
}

Tween PunchScale(Ref<Node> node, Vec3 punch, float seconds, int vibrato, float elasticity) {
  auto& running = Global<RunningTweens>();
  // This must come before the scale is read below. Completing a punch puts the scale back to rest;
  // read in mid-swing, 1.1 instead of 1 would become the new rest, and repeated punches would make
  // the node drift. The earlier punch's completion callback runs as well.
  for (const SharedState& earlier : running.Of(node)) {
    if (earlier->isPunch) earlier->End(true);
  }
  const auto apply = [=, rest = node->LocalScale()](float amount) {
    node->SetLocalScale(rest + punch * amount);
  };
  const SharedState state = running.Add(node, seconds, PunchCurve(seconds, vibrato, elasticity), apply);
  state->isPunch = true;
  return Tween(state);
}

Tween Fade(Ref<Node> node, float alpha, float seconds, Ease ease) {
  const Ref<CanvasGroup> group = node->GetOrAdd<CanvasGroup>();
  return Value(node, group->Alpha(), alpha, seconds, [group](float now) { group->SetAlpha(now); }, ease);
}

// The owner is the image and not its node, so KillAll has to be given the image.
Tween Fill(Ref<Image> image, float amount, float seconds, Ease ease) {
  return Value(
      image, image->FillAmount(), amount, seconds, [image](float now) { image->SetFillAmount(now); }, ease);
}

void KillAll(Ref<Object> owner) {
  // Values stay where they are. Tweens started for this owner meanwhile are not in the copy and go
  // on.
  for (const SharedState& state : Global<RunningTweens>().Of(owner)) state->End(false);
}

}  // namespace tween
