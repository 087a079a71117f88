#pragma once

#include <functional>
#include <memory>

#include "engine/async/event.h"
#include "engine/base/object.h"

class LevelsBasedGameplay;

// What is offered to a player who has run out of moves: more of them, and the level goes on if they are
// bought. The shop above the game of balls makes it, and registers the way to make one with its templates;
// the lose state makes one through MakeEndGameOffer and keeps it.
class EndGameOffer {
 public:
  virtual ~EndGameOffer() = default;
  // At every loss, before ShowEGP.
  virtual void Init(Ref<LevelsBasedGameplay> gameplay) = 0;
  // Calls the first once play may go on, or the second if the offer is refused or there is none.
  virtual void ShowEGP(Action onFinishCallback, Action onCloseCallback) = 0;
};

using EndGameOfferMaker = std::function<std::unique_ptr<EndGameOffer>()>;
void SetEndGameOfferMaker(EndGameOfferMaker maker);
// Without a maker, an offer that is never made: it is refused at once.
std::unique_ptr<EndGameOffer> MakeEndGameOffer();
