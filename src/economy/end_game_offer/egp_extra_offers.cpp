/*
 * Keeps the registered parts in one shared list and, when an offer screen is built, lets each part
 * that has a builder add its offer to it. Parts registered after that do not reach that screen.
 */
#include "economy/end_game_offer/egp_extra_offers.h"

#include <utility>

#include "core/utils/collections.h"
#include "engine/base/global.h"

namespace {

KeyedList<EndGameOfferPart>& Parts() { return Global<KeyedList<EndGameOfferPart>>(); }

}  // namespace

void RegisterEndGameOfferPart(std::string key, EndGameOfferPart part) {
  Parts().Register(std::move(key), std::move(part));
}

namespace end_game_offer {

std::vector<Ref<EgpExtraOffer>> BuildExtraOffers(Node& screen) {
  std::vector<Ref<EgpExtraOffer>> offers;
  for (const EndGameOfferPart& part : Parts().Values()) {
    if (part.buildOffer) offers.emplace_back(part.buildOffer(screen));
  }
  return offers;
}

}  // namespace end_game_offer
