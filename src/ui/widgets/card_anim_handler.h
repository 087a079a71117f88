/*
 * Stores two callbacks for a card's flips and runs each from its own event method; until Init sets
 * them, the events do nothing.
 */
#pragma once

#include "engine/async/event.h"
#include "engine/scene/component.h"

// Relays the events of a reward card's clips.
class CardAnimHandler : public Component {
 public:
  void Init(Action cardFlip, Action commonToGoldFlip) {
    _cardFlip = std::move(cardFlip);
    _commonToGoldFlip = std::move(commonToGoldFlip);
  }

  void AddFlipEvent() { CallIfSet(_cardFlip); }
  void AddCommonToGoldEvent() { CallIfSet(_commonToGoldFlip); }

 private:
  Action _cardFlip;
  Action _commonToGoldFlip;
};
