/*
 * Keeps a list of tween players and passes each playback call to the ones that still exist.
 */
#include "ui/tweens/tween_group.h"

#include "engine/scene/node.h"

TweenGroup& TweenGroup::Add(Clip clip) {
  AddTween(GetNode().Add<TweenPlayer>().Use(std::move(clip)));
  return *this;
}

void TweenGroup::GetFromHierarchy() { _tweens = GetNode().GetAllInChildren<TweenPlayer>(); }

void TweenGroup::AddTween(Ref<TweenPlayer> player) {
  if (std::ranges::count(_tweens, player) == 0) _tweens.push_back(player);
}

void TweenGroup::RemoveTween(Ref<TweenPlayer> player) { std::erase(_tweens, player); }

void TweenGroup::ForEach(void (TweenPlayer::*action)()) {
  // Walks a copy of the list, so a player's callback may add or remove players during the loop.
  for (const Ref<TweenPlayer>& player : std::vector(_tweens)) {
    if (player) ((*player).*action)();
  }
}
