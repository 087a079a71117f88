/*
 * Keeps one maker for the whole program and falls back to NoOffer when it is empty.
 */
#include "level/states/end_game_offer.h"

#include "engine/base/global.h"

namespace {

class NoOffer : public EndGameOffer {
 public:
  void Init(Ref<LevelsBasedGameplay> /*gameplay*/) override {}
  // Closing at once lets the caller carry on as after a refusal.
  void ShowEGP(Action /*onFinishCallback*/, Action onCloseCallback) override { CallIfSet(onCloseCallback); }
};

}  // namespace

void SetEndGameOfferMaker(EndGameOfferMaker maker) { Global<EndGameOfferMaker>() = std::move(maker); }

std::unique_ptr<EndGameOffer> MakeEndGameOffer() {
  const auto& maker = Global<EndGameOfferMaker>();
  return maker ? maker() : std::make_unique<NoOffer>();
}
