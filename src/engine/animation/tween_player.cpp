/*
 * Moves a time along one clip, frame by frame in either direction, and applies the clip there. Run
 * sets the direction and holds the frame subscription while it is not zero; Step advances, and
 * JumpTo stops and places. In a step the callbacks come last, when time and clip already agree.
 */
#include "engine/animation/tween_player.h"

#include "engine/async/event.h"
#include "engine/base/frame.h"
#include "engine/base/logging.h"

TweenPlayer& TweenPlayer::Use(Clip clip, bool autoPlay) {
  _clip = std::move(clip);
  _autoPlay = autoPlay;
  if (autoPlay && IsLive()) Restart();
  return *this;
}

void TweenPlayer::PlayForward() {
  if (_time == 0 || _clip.Loops() || _time < Duration()) Run(1);
}

void TweenPlayer::PlayBackward() {
  // Drops the rounds already played: at 7.5 in a clip of 3 it goes back from 1.5, not through
  // every round.
  if (_clip.Loops()) _time = std::fmod(_time, Duration());
  Run(_time > 0 ? -1 : 0);
}

void TweenPlayer::Restart() {
  JumpTo(0);
  PlayForward();
}

void TweenPlayer::Rewind() { JumpTo(0); }

void TweenPlayer::Complete() {
  const bool arrives = _time != Duration();
  JumpTo(Duration());
  if (arrives) CallIfSet(onComplete);
}

void TweenPlayer::Pause() { Run(0); }

void TweenPlayer::OnActivated() {
  if (_autoPlay) Restart();
}

void TweenPlayer::Run(int direction) {
  _direction = direction;
  if (direction == 0) {
    _everyFrame.Dispose();
  } else if (!_everyFrame) {
    _everyFrame = frame::On(Phase::Animation, [this] { Step(); });
  }
}

void TweenPlayer::Step() {
  // Hidden, a loop has nothing to show; a single play goes on, so that it ends where it was sent.
  if (_clip.Loops() && !IsLive()) return;
  const double from = _time;
  // Kept here, because Pause clears the direction before the last line needs it.
  const bool forward = _direction > 0;
  _time = std::max(0.0, _time + frame::Delta() * _direction);
  // Nothing moved, as when time stands still. A clip of zero length must go on, or it would never
  // arrive.
  if (_time == from && Duration() > 0) return;
  if (!_clip.Loops()) _time = std::min<double>(_time, Duration());
  const bool arrived = forward ? !_clip.Loops() && _time == Duration() : _time == 0;
  // Stops before the callbacks, so that one which starts the player again is not undone.
  if (arrived) Pause();

  // Leaving 0 forward, the range begins below it to take in events at 0 itself.
  const auto events = _clip.EventsBetween(forward && from == 0 ? -1 : from, _time);
  _clip.Apply(static_cast<float>(_clip.Loops() ? std::fmod(_time, Duration()) : _time));
  for (const auto& event : events) Guarded(event);
  if (arrived) CallIfSet(forward ? onComplete : onRewind);
}

void TweenPlayer::JumpTo(double time) {
  Pause();
  _time = time;
  _clip.Apply(static_cast<float>(time));
}
