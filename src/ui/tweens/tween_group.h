#pragma once

#include <vector>

#include "engine/animation/tween_player.h"

// Plays several tween players together.
class TweenGroup : public Component {
 public:
  void PlayForward() { ForEach(&TweenPlayer::PlayForward); }
  void PlayBackward() { ForEach(&TweenPlayer::PlayBackward); }
  void RewindToBegin() { ForEach(&TweenPlayer::Rewind); }
  void RewindToEnd() { ForEach(&TweenPlayer::Complete); }

  // For templates, a new player of that clip: `group.Add(clips::SlideOut(bar, {0, 400, 0})).Add(...)`.
  TweenGroup& Add(Clip clip);
  // Takes every player on and below its node.
  void GetFromHierarchy();
  void AddTween(Ref<TweenPlayer> player);
  void RemoveTween(Ref<TweenPlayer> player);

 private:
  void ForEach(void (TweenPlayer::*action)());

  std::vector<Ref<TweenPlayer>> _tweens;
};
